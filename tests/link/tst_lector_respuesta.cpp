// The answer reader over a bare pseudo-terminal whose far end the test drives: one table
// (fixtures/enlace/lector-respuesta.tsv) of what the line sends and when, with the reader's timing,
// to the answer, its reason and times.
#include "base/Interrupcion.h"
#include "link/LectorRespuesta.h"
#include "protocol/Trama.h"
#include "support/NombresEnlace.h"
#include "support/Pruebas.h"
#include "support/TablaTsv.h"

#include <QSerialPort>
#include <QtTest>

#include <csignal>
#include <optional>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {
using Envios = QList<QPair<int, QByteArray>>;  // when (ms) and what

// The far end: sends tras once the request comes (0 ms: at once), and notes when it came.
struct Linea
{
    // The master end is non-blocking, so the notifier's read returns whatever is waiting and never
    // stalls the event loop.
    int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    int esclavo = -1;
    QString ruta;
    std::unique_ptr<QSocketNotifier> aviso;
    QElapsedTimer reloj;
    qint64 peticionMs = -1;
    Envios tras;

    Linea()
    {
        // If this fails, ruta stays empty and esclavo stays at -1, so the test then fails at
        // p.open.
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            return;
        ruta = QString::fromLocal8Bit(ptsname(master));
        esclavo = ::open(ptsname(master), O_RDWR | O_NOCTTY);
        termios t{};
        tcgetattr(esclavo, &t);
        // The slave end is made raw: no echo, no line editing and no CR/LF translation, so frames
        // cross the line byte for byte.
        cfmakeraw(&t);
        tcsetattr(esclavo, TCSANOW, &t);
        aviso = std::make_unique<QSocketNotifier>(master, QSocketNotifier::Read);
        QObject::connect(aviso.get(), &QSocketNotifier::activated, [this] {
            char buf[512];
            // Only the first read arms the replies. Anything the reader writes later is read and
            // dropped, so each row's replies are sent exactly once, timed from when the request
            // arrived.
            if (::read(master, buf, sizeof buf) > 0 && peticionMs < 0) {
                peticionMs = reloj.elapsed();
                for (const auto &[ms, bytes] : std::as_const(tras))
                    ms == 0 ? enviar(bytes) : enviarEn(ms, bytes);
            }
        });
        reloj.start();
    }
    ~Linea()
    {
        // The notifier goes first so it never watches a descriptor that has already been closed.
        aviso.reset();
        ::close(esclavo);
        ::close(master);
    }
    void enviar(const QByteArray &b) { QVERIFY(::write(master, b.constData(), size_t(b.size())) == b.size()); }
    // The notifier is the timer's context object, so sends still pending when the Linea is
    // destroyed are dropped instead of writing to a closed descriptor.
    void enviarEn(int ms, const QByteArray &b) { QTimer::singleShot(ms, Qt::PreciseTimer, aviso.get(), [this, b] { enviar(b); }); }
};

// How an exchange is cut short: the link's own interruption (100 ms), Ctrl+C or the window
// closing (200 ms), a window already closing, or the window closing during a clean-up step.
enum class Corte { Nada, Enlace, CtrlC, Cierre, CierreAntes, CierreLimpieza };

QByteArray peticion() { return *construirTrama(TramaLogin, QStringLiteral("1234")); }

// Bytes as fixtures/enlace/lector-respuesta.tsv writes them.
QByteArray bytesDe(const QString &texto)
{
    // These four names stand for whole frames. Any other part is read as hex.
    const QMap<QString, QByteArray> nombres{
        {"r", construirTramaRespuesta(TramaLogin, 0, "OK")}, {"eco", peticion()},
        {"ajena", construirTramaRespuesta(TramaComando, EstadoAceptado, "OK [K00.csv]")},
        {"sinlogin", construirTramaRespuesta(TramaLogin, EstadoLoginNecesario, {})}};
    QByteArray b;
    // Parts are joined with '+', and each may end in a [i:j] slice, meaning bytes i up to j, or to
    // the end when j is empty. For example, "r[0:3]+0a" is the first three bytes of r followed by
    // 0x0a.
    for (const QString &parte : texto.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        const QString base = parte.section(QLatin1Char('['), 0, 0);
        QByteArray x = nombres.value(base, QByteArray::fromHex(base.toLatin1()));
        if (parte.endsWith(QLatin1Char(']'))) {
            const QStringList ij = parte.section(QLatin1Char('['), 1).chopped(1).split(QLatin1Char(':'));
            x = x.mid(ij.at(0).toInt(), ij.at(1).isEmpty() ? -1 : ij.at(1).toInt() - ij.at(0).toInt());
        }
        b += x;
    }
    return b;
}

// "ms:bytes" at that time; "cada:from:step:to:bytes" a byte of bytes (cycling) every step ms.
Envios enviosDe(const QString &texto)
{
    Envios e;
    for (const QString &envio : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto parte = [&](int i) { return envio.section(QLatin1Char(':'), i, i).toInt(); };
        if (!envio.startsWith(QLatin1String("cada:"))) {
            // section(':', 1) keeps everything after the first colon, so the bytes may carry
            // slices such as "r[0:3]".
            e.append({parte(0), bytesDe(envio.section(QLatin1Char(':'), 1))});
            continue;
        }
        const QByteArray bytes = bytesDe(envio.section(QLatin1Char(':'), 4));
        // For example, "cada:0:10:30:abcd" gives ab at 0 ms, cd at 10, ab at 20 and cd at 30.
        for (int ms = parte(1), i = 0; ms <= parte(3); ms += parte(2), ++i)
            e.append({ms, bytes.mid(i % bytes.size(), 1)});
    }
    return e;
}

// One row of the table: its fields by name, and the defaults of what it leaves out.
struct Caso
{
    explicit Caso(const QStringList &campos)
    {
        // The first field, the row name, is skipped. Each other field splits at its first '=', so
        // a value may itself contain '='.
        for (const QString &c : campos.mid(1))
            v.insert(c.section(QLatin1Char('='), 0, 0), c.section(QLatin1Char('='), 1));
    }
    // A key that is present but not a number gives 0, not the default.
    int n(const char *clave, int porDefecto) const { return v.contains(clave) ? v.value(clave).toInt() : porDefecto; }
    int rango(const char *clave, int extremo, int porDefecto) const
    {
        // For example, with "ms=100-300", extremo 0 gives 100 and extremo 1 gives 300. A value
        // with no '-' gives 0 for extremo 1.
        return v.contains(clave) ? v.value(clave).section(QLatin1Char('-'), extremo, extremo).toInt() : porDefecto;
    }
    QMap<QString, QString> v;
};

// The order follows Corte, so a row with no "corte" field maps "" to index 0, which is Nada.
const QStringList cortes{"", "Enlace", "CtrlC", "Cierre", "CierreAntes", "CierreLimpieza"};
} // namespace

class TstLectorRespuesta : public QObject
{
    Q_OBJECT

private slots:
    void flujos_data() { filasTsv(QStringLiteral("enlace/lector-respuesta.tsv")); }
    void flujos()
    {
        const Caso c(camposTsv());
        const Corte corte = Corte(cortes.indexOf(c.v.value("corte")));
        const MotivoEnlace motivo = motivoDeNombre(c.v.value("motivo", "Ninguno"));
        Linea linea;
        linea.tras = enviosDe(c.v.value("tras"));
        QSerialPort p(linea.ruta);
        QVERIFY(p.open(QIODevice::ReadWrite));
        // The stale bytes reach the port's buffer before the reader is built, so the reader starts
        // with leftovers from an earlier exchange.
        if (c.v.contains("viejo")) {
            linea.enviar(bytesDe(c.v.value("viejo")));
            QTRY_VERIFY(p.bytesAvailable() > 0);  // in the port's buffer now
        }
        TiemposLectura t{c.n("purga", 10), c.n("paso", 0), c.n("silencio", 100), c.n("maxLectura", 0), 2000,
                           c.n("bps", 115200)};
        LectorRespuesta lector(p, t);
        // The clean-up guard exists only for CierreLimpieza, and only until the exchange returns.
        std::optional<LimpiezaInterrupcion> limpieza;
        if (corte == Corte::CierreLimpieza)
            limpieza.emplace();
        // For CierreAntes, the silence waits are already cut before the exchange starts, so no
        // timer is needed.
        cortarEsperasSilencio(corte == Corte::CierreAntes);
        // If the exchange ends first, the timer dies with this scope and cannot fire into the next
        // row.
        QTimer disparo;  // goes with this exchange, whenever it ends
        disparo.setSingleShot(true);
        // Enlace interrupts the reader itself. CtrlC raises SIGINT through pedirInterrupcion.
        // Cierre and CierreLimpieza cut the silence waits.
        connect(&disparo, &QTimer::timeout, this, [&] {
            if (corte == Corte::Enlace)
                lector.interrumpir(MotivoEnlace::Desconectado);
            else if (corte == Corte::CtrlC)
                pedirInterrupcion(SIGINT);
            else
                cortarEsperasSilencio(true);
        });
        if (corte != Corte::Nada && corte != Corte::CierreAntes)
            disparo.start(corte == Corte::Enlace ? 100 : 200);
        // peticionMs and the "antes" send times are both measured from this point.
        linea.reloj.restart();
        for (const auto &[ms, bytes] : enviosDe(c.v.value("antes")))
            linea.enviarEn(ms, bytes);
        QElapsedTimer reloj;
        reloj.start();
        const RespuestaEnlace r = lector.intercambiar(peticion(), c.n("espera", 1000), c.n("silencioPrevio", 0),
                                                         c.n("soloSuTipo", 0));
        const qint64 ms = reloj.elapsed();
        // This state is undone before any check, so a failed QCOMPARE cannot leave cut waits or a
        // pending interruption for the next row.
        limpieza.reset();
        cortarEsperasSilencio(false);
        olvidarInterrupcion();
        QCOMPARE(r.motivo, motivo);
        if (c.v.contains("r"))
            QCOMPARE(r.bytes.toHex(), bytesDe(c.v.value("r")).toHex());
        // When "ms" is absent, the allowed range is 0 to 5000 ms.
        QVERIFY2(ms >= c.rango("ms", 0, 0) && ms <= c.rango("ms", 1, 5000), qPrintable(QString::number(ms)));
        if (c.v.contains("escritura"))
            QVERIFY2(linea.peticionMs >= c.rango("escritura", 0, 0) && linea.peticionMs <= c.rango("escritura", 1, 0),
                     qPrintable(QString::number(linea.peticionMs)));
        if (motivo == MotivoEnlace::Interrumpido) {
            // The 50 ms pause gives a late write time to reach the notifier, so -1 really shows
            // that nothing was written.
            QTest::qWait(50);
            QCOMPARE(linea.peticionMs, -1);  // nothing was written
        }
    }
};

ZNT_PRUEBA(TstLectorRespuesta)
#include "tst_lector_respuesta.moc"
