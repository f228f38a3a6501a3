// The answer reader over a bare pseudo-terminal whose far end the test drives: one table of
// what the line sends and when, with the reader's timing, to the answer, its reason and times.
#include "base/Interrupcion.h"
#include "link/LectorRespuesta.h"
#include "protocol/Trama.h"
#include "support/Pruebas.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QTimer>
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
    int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    int esclavo = -1;
    QString ruta;
    std::unique_ptr<QSocketNotifier> aviso;
    QElapsedTimer reloj;
    qint64 peticionMs = -1;
    Envios tras;

    Linea()
    {
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            return;
        ruta = QString::fromLocal8Bit(ptsname(master));
        esclavo = ::open(ptsname(master), O_RDWR | O_NOCTTY);
        termios t{};
        tcgetattr(esclavo, &t);
        cfmakeraw(&t);
        tcsetattr(esclavo, TCSANOW, &t);
        aviso = std::make_unique<QSocketNotifier>(master, QSocketNotifier::Read);
        QObject::connect(aviso.get(), &QSocketNotifier::activated, [this] {
            char buf[512];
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
        aviso.reset();
        ::close(esclavo);
        ::close(master);
    }
    void enviar(const QByteArray &b) { QVERIFY(::write(master, b.constData(), size_t(b.size())) == b.size()); }
    void enviarEn(int ms, const QByteArray &b) { QTimer::singleShot(ms, Qt::PreciseTimer, aviso.get(), [this, b] { enviar(b); }); }
};

// How an exchange is cut short: the link's own interruption (100 ms), Ctrl+C or the window
// closing (200 ms), a window already closing, or the window closing during a clean-up step.
enum class Corte { Nada, Enlace, CtrlC, Cierre, CierreAntes, CierreLimpieza };

struct Caso
{
    const char *n;
    Envios tras;                   // sent once the request comes
    std::optional<QByteArray> r;   // the answer's bytes; none: not checked
    MotivoEnlace motivo = MotivoEnlace::Ninguno;
    int minMs = 0, maxMs = 5000;   // how long the exchange takes
    int purga = 10, silencio = 100, maxLectura = 0, paso = 0, bps = 115200;
    int espera = 1000, silencioPrevio = 0;
    bool soloSuTipo = false;
    QByteArray viejo;                          // already waiting on the line before the exchange
    Envios antes;                              // sent from the exchange's start, whatever comes
    int escrituraMin = -1, escrituraMax = -1;  // when the request must come
    Corte corte = Corte::Nada;
};

QByteArray peticion() { return *construirTrama(TramaLogin, QStringLiteral("1234")); }
QByteArray ok() { return construirTramaRespuesta(TramaLogin, 0, "OK"); }

// Sends at these times (ms), from, every paso ms up to hasta, a byte of bytes (cycling).
Envios cada(int desde, int paso, int hasta, const QByteArray &bytes)
{
    Envios e;
    for (int ms = desde, i = 0; ms <= hasta; ms += paso, ++i)
        e.append({ms, bytes.mid(i % bytes.size(), 1)});
    return e;
}

const QList<Caso> &casos()
{
    using M = MotivoEnlace;
    const QByteArray r = ok(), eco = peticion();
    const qsizetype h = r.size() / 2 + r.size() % 2;
    const QByteArray ajena = construirTramaRespuesta(TramaComando, EstadoAceptado, "OK [K00.csv]");
    const Envios goteo = cada(50, 60, 50 + 60 * int(r.size() - 1), r);  // the answer a byte every 60 ms
    static const QList<Caso> c{
        {.n = "answer at once, written at once", .tras = {{0, r}}, .r = r, .escrituraMin = 0, .escrituraMax = 60},
        {.n = "100 ms silence cuts a 250 ms gap", .tras = {{40, r.left(h)}, {290, r.mid(h)}}, .r = r.left(h)},
        {.n = "300 ms silence joins a 150 ms gap", .tras = {{40, r.left(h)}, {190, r.mid(h)}}, .r = r, .purga = 0, .silencio = 300},
        {.n = "small reads lose nothing", .tras = {{40, r.left(4)}, {70, r.mid(4, 4)}, {100, r.mid(8)}}, .r = r, .maxLectura = 3},
        {.n = "no purge window: the echo still goes", .tras = {{0, eco}, {40, r}}, .r = r, .purga = 0},
        {.n = "echo and answer at once", .tras = {{0, eco + r}}, .r = r},
        {.n = "echo in two pieces, answer 150 ms later", .tras = {{0, eco.left(4)}, {30, eco.mid(4)}, {150, r}}, .r = r},
        {.n = "stray bytes, the answer in the same burst", .tras = {{0, QByteArray("\r\n\x00", 3) + r}}, .r = r},
        {.n = "stray bytes, the answer 200 ms later", .tras = {{0, "\r\nxy"}, {200, r}}, .r = r},
        {.n = "stray bytes and the echo, then the answer", .tras = {{0, "\xFF\xFE" + eco}, {150, r}}, .r = r},
        {.n = "stray bytes alone stay (malformed)", .tras = {{0, "xyz"}}, .r = QByteArray("xyz"), .espera = 300},
        {.n = "only the first copy of the request goes", .tras = {{0, eco + eco + r}}, .r = eco + r},
        {.n = "bytes waiting before are dropped without a purge window", .tras = {{0, r}}, .r = r, .purga = 0,
         .viejo = construirTramaRespuesta(TramaLogin, EstadoLoginNecesario, {})},
        // Held to its type, another type's answer belongs to another request.
        {.n = "other type dropped, own answer after it", .tras = {{50, ajena}, {200, r}}, .r = r, .minMs = 200,
         .maxMs = 1200, .espera = 500, .soloSuTipo = true},
        {.n = "other type and own answer in one burst", .tras = {{50, ajena + r}}, .r = r, .minMs = 50, .maxMs = 1200,
         .espera = 500, .soloSuTipo = true},
        {.n = "only the other type: malformed once the wait is over", .tras = {{50, ajena}}, .r = QByteArray(),
         .motivo = M::RespuestaAjena, .minMs = 500, .maxMs = 1200, .espera = 500, .soloSuTipo = true},
        {.n = "same type is taken", .tras = {{50, r}}, .r = r, .minMs = 50, .maxMs = 1200, .espera = 500, .soloSuTipo = true},
        {.n = "not held to its type: the other type is the answer", .tras = {{50, ajena}}, .r = ajena, .espera = 500},
        // An answer may last its first-byte wait plus a full answer's time on the line.
        {.n = "endless trickle on a fast line: cut", .tras = goteo, .r = QByteArray(), .motivo = M::RespuestaDemasiadoLarga,
         .minMs = 290, .maxMs = 450, .silencio = 300, .bps = 7000000, .espera = 200},
        {.n = "trickle on a slow line ends first", .tras = goteo, .r = r, .minMs = 850, .maxMs = 1500, .silencio = 300,
         .espera = 200},
        {.n = "first-byte wait in whole steps", .r = QByteArray(), .motivo = M::SinRespuesta, .minMs = 300, .maxMs = 1000,
         .silencio = 300, .paso = 100, .espera = 250},
        {.n = "the link's interruption ends the wait", .r = QByteArray(), .motivo = M::Desconectado, .maxMs = 2000,
         .espera = 5000, .corte = Corte::Enlace},
        // Before the write, after a failed exchange: quiet for a period (each byte starts it
        // again), three periods at most.
        {.n = "quiet line: one period", .tras = {{0, r}}, .r = r, .silencioPrevio = 200, .escrituraMin = 195,
         .escrituraMax = 300},
        {.n = "a late byte starts the quiet again", .tras = {{0, r}}, .r = r, .silencioPrevio = 200, .antes = {{150, "x"}},
         .escrituraMin = 345, .escrituraMax = 450},
        {.n = "a line never quiet: three periods", .tras = {{0, r}}, .r = std::nullopt, .silencioPrevio = 200,
         .antes = cada(50, 50, 800, "x"), .escrituraMin = 595, .escrituraMax = 700},
        {.n = "Ctrl+C ends the wait for quiet", .tras = {{0, r}}, .r = QByteArray(), .motivo = M::Interrumpido,
         .minMs = 150, .maxMs = 3000, .silencioPrevio = 600000, .corte = Corte::CtrlC},
        {.n = "the window closing ends it", .tras = {{0, r}}, .r = QByteArray(), .motivo = M::Interrumpido, .minMs = 150,
         .maxMs = 3000, .silencioPrevio = 600000, .corte = Corte::Cierre},
        {.n = "a window already closing does not wait", .tras = {{0, r}}, .r = QByteArray(), .motivo = M::Interrumpido,
         .maxMs = 2000, .silencioPrevio = 600000, .corte = Corte::CierreAntes},
        {.n = "a clean-up step waits its whole period", .tras = {{0, r}}, .r = r, .minMs = 390, .maxMs = 3000,
         .silencioPrevio = 400, .corte = Corte::CierreLimpieza},
    };
    return c;
}
} // namespace

class TstLectorRespuesta : public QObject
{
    Q_OBJECT

private slots:
    void flujos_data()
    {
        QTest::addColumn<int>("i");
        for (int i = 0; i < casos().size(); ++i)
            QTest::newRow(casos().at(i).n) << i;
    }
    void flujos()
    {
        QFETCH(int, i);
        const Caso &c = casos().at(i);
        Linea linea;
        linea.tras = c.tras;
        QSerialPort p(linea.ruta);
        QVERIFY(p.open(QIODevice::ReadWrite));
        if (!c.viejo.isEmpty()) {
            linea.enviar(c.viejo);
            QTRY_VERIFY(p.bytesAvailable() > 0);  // in the port's buffer now
        }
        TiemposLectura t{c.purga, c.paso, c.silencio, c.maxLectura, 2000, c.bps};
        LectorRespuesta lector(p, t);
        std::optional<LimpiezaInterrupcion> limpieza;
        if (c.corte == Corte::CierreLimpieza)
            limpieza.emplace();
        cortarEsperasSilencio(c.corte == Corte::CierreAntes);
        QTimer disparo;  // goes with this exchange, whenever it ends
        disparo.setSingleShot(true);
        connect(&disparo, &QTimer::timeout, this, [&] {
            if (c.corte == Corte::Enlace)
                lector.interrumpir(MotivoEnlace::Desconectado);
            else if (c.corte == Corte::CtrlC)
                pedirInterrupcion(SIGINT);
            else
                cortarEsperasSilencio(true);
        });
        if (c.corte != Corte::Nada && c.corte != Corte::CierreAntes)
            disparo.start(c.corte == Corte::Enlace ? 100 : 200);
        linea.reloj.restart();
        for (const auto &[ms, bytes] : c.antes)
            linea.enviarEn(ms, bytes);
        QElapsedTimer reloj;
        reloj.start();
        const RespuestaEnlace r = lector.intercambiar(peticion(), c.espera, c.silencioPrevio, c.soloSuTipo);
        const qint64 ms = reloj.elapsed();
        limpieza.reset();
        cortarEsperasSilencio(false);
        olvidarInterrupcion();
        QCOMPARE(r.motivo, c.motivo);
        if (c.r)
            QCOMPARE(r.bytes.toHex(), c.r->toHex());
        QVERIFY2(ms >= c.minMs && ms <= c.maxMs, qPrintable(QString::number(ms)));
        if (c.escrituraMax >= 0)
            QVERIFY2(linea.peticionMs >= c.escrituraMin && linea.peticionMs <= c.escrituraMax,
                     qPrintable(QString::number(linea.peticionMs)));
        if (c.motivo == MotivoEnlace::Interrumpido) {
            QTest::qWait(50);
            QCOMPARE(linea.peticionMs, -1);  // nothing was written
        }
    }
};

ZNT_PRUEBA(TstLectorRespuesta)
#include "tst_lector_respuesta.moc"
