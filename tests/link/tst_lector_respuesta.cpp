// The answer reader with timings other than the serial link's, over a real pseudo-terminal.
#include "Simulador.h"
#include "base/Interrupcion.h"
#include "link/LectorRespuesta.h"
#include "protocol/Trama.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QTimer>
#include "support/Pruebas.h"

#include <QtTest>

#include <csignal>
#include <optional>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

Q_DECLARE_METATYPE(MotivoEnlace)

using Envios = QList<QPair<int, QByteArray>>;  // bytes and when to send them

namespace {
// A serial line's timing, with answers ending after 100 ms of quiet.
TiemposLectura tiemposSerie()
{
    TiemposLectura t;
    t.ventanaPurgaMs = 10;
    t.silencioMs = 100;
    t.limiteEscrituraMs = 2000;
    return t;
}
// A bare pseudo-terminal whose far end the test drives byte by byte: what it sends and
// when, and when the request came.
struct Linea
{
    int master = -1;
    int esclavo = -1;
    QString ruta;
    QSocketNotifier *aviso = nullptr;
    QElapsedTimer reloj;
    qint64 peticionMs = -1;  // when the first request byte came, from the start of reloj
    QByteArray respuesta;    // sent as soon as a request comes
    Envios despues;          // and these, that many ms after it

    Linea()
    {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            return;
        ruta = QString::fromLocal8Bit(ptsname(master));
        esclavo = ::open(ruta.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        termios t{};
        tcgetattr(esclavo, &t);
        cfmakeraw(&t);
        tcsetattr(esclavo, TCSANOW, &t);
        aviso = new QSocketNotifier(master, QSocketNotifier::Read);
        QObject::connect(aviso, &QSocketNotifier::activated, [this] {
            char buf[512];
            if (::read(master, buf, sizeof buf) > 0 && peticionMs < 0) {
                peticionMs = reloj.elapsed();
                enviar(respuesta);
                for (const auto &[ms, bytes] : std::as_const(despues))
                    enviarEn(ms, bytes);
            }
        });
        reloj.start();
    }
    ~Linea()
    {
        delete aviso;
        if (esclavo >= 0)
            ::close(esclavo);
        if (master >= 0)
            ::close(master);
    }
    void enviar(const QByteArray &bytes)
    {
        if (!bytes.isEmpty())
            QVERIFY(::write(master, bytes.constData(), size_t(bytes.size())) == bytes.size());
    }
    // Sends these bytes at these moments (ms from now).
    void enviarEn(int ms, const QByteArray &bytes)
    {
        QTimer::singleShot(ms, Qt::PreciseTimer, aviso, [this, bytes] { enviar(bytes); });
    }
};
} // namespace

class TstLectorRespuesta : public QObject
{
    Q_OBJECT

    std::unique_ptr<Simulador> sim;
    std::unique_ptr<QSerialPort> puerto;

    static QByteArray peticion() { return *construirTrama(TramaLogin, QStringLiteral("1234")); }
    static QByteArray respuestaOk() { return construirTramaRespuesta(TramaLogin, 0, "OK"); }

private slots:
    void init()
    {
        sim = std::make_unique<Simulador>();
        sim->iniciarEnHilo();
        puerto = std::make_unique<QSerialPort>(sim->rutaDispositivo());
        QVERIFY(puerto->open(QIODevice::ReadWrite));
    }
    void cleanup()
    {
        puerto.reset();
        sim.reset();
    }

    void tiempos_data()
    {
        QTest::addColumn<int>("purga");
        QTest::addColumn<int>("silencioFin");
        QTest::addColumn<int>("maxLectura");
        QTest::addColumn<bool>("eco");
        QTest::addColumn<int>("rafagas");
        QTest::addColumn<int>("pausa");
        QTest::addColumn<QByteArray>("esperado");
        const QByteArray ok = respuestaOk();
        const QByteArray mitad = ok.left(ok.size() / 2 + ok.size() % 2);
        QTest::newRow("100 ms silence cuts a 150 ms gap") << 10 << 100 << 0 << false << 2 << 150 << mitad;
        QTest::newRow("300 ms silence joins a 150 ms gap") << 0 << 300 << 0 << false << 2 << 150 << ok;
        QTest::newRow("small reads lose nothing") << 10 << 100 << 3 << false << 3 << 30 << ok;
        QTest::newRow("purge drops the echo") << 10 << 100 << 0 << true << 1 << 0 << ok;
        QTest::newRow("no purge drops the echo too") << 0 << 100 << 0 << true << 1 << 0 << ok;
    }
    void tiempos()
    {
        QFETCH(int, purga);
        QFETCH(int, silencioFin);
        QFETCH(int, maxLectura);
        QFETCH(bool, eco);
        QFETCH(int, rafagas);
        QFETCH(int, pausa);
        QFETCH(QByteArray, esperado);
        Fallos f;
        f.retardoMs = 40;
        f.eco = eco;
        f.rafagas = rafagas;
        f.pausaRafagasMs = pausa;
        sim->setFallos(f);
        TiemposLectura t;
        t.ventanaPurgaMs = purga;
        t.silencioMs = silencioFin;
        t.maxLectura = maxLectura;
        t.limiteEscrituraMs = 2000;
        LectorRespuesta lector(*puerto, t);
        const RespuestaEnlace r = lector.intercambiar(peticion(), 1000);
        QCOMPARE(r.bytes.toHex(), esperado.toHex());
        QCOMPARE(r.motivo, MotivoEnlace::Ninguno);
    }

    void primerByteEnPasosEnteros()
    {
        Fallos f;
        f.silencio = true;
        sim->setFallos(f);
        TiemposLectura t;
        t.pasoPrimerByteMs = 100;
        t.silencioMs = 300;
        t.limiteEscrituraMs = 2000;
        LectorRespuesta lector(*puerto, t);
        QElapsedTimer reloj;
        reloj.start();
        const RespuestaEnlace r = lector.intercambiar(peticion(), 250);  // three steps of 100 ms
        const qint64 ms = reloj.elapsed();
        QCOMPARE(r.motivo, MotivoEnlace::SinRespuesta);
        QVERIFY(r.bytes.isEmpty());
        QVERIFY2(ms >= 300 && ms < 1000, qPrintable(QString::number(ms)));
    }

    void interrupcionTerminaLaEspera()
    {
        Fallos f;
        f.silencio = true;
        sim->setFallos(f);
        const TiemposLectura t = tiemposSerie();
        LectorRespuesta lector(*puerto, t);
        QTimer::singleShot(100, [&lector] { lector.interrumpir(MotivoEnlace::Desconectado); });
        QElapsedTimer reloj;
        reloj.start();
        const RespuestaEnlace r = lector.intercambiar(peticion(), 5000);
        QCOMPARE(r.motivo, MotivoEnlace::Desconectado);
        QVERIFY(r.bytes.isEmpty());
        QVERIFY2(reloj.elapsed() < 2000, qPrintable(QString::number(reloj.elapsed())));
    }
    // A line already holding bytes: they are dropped before the write even without a purge
    // window (a link kept open between exchanges).
    void loQueEsperaSeDescartaSinVentana()
    {
        Linea linea;
        linea.respuesta = respuestaOk();
        QSerialPort p(linea.ruta);
        QVERIFY(p.open(QIODevice::ReadWrite));
        linea.enviar(construirTramaRespuesta(TramaLogin, EstadoLoginNecesario, {}));
        QTest::qWait(50);  // the stale answer is in the port's buffer now
        TiemposLectura t;
        t.silencioMs = 100;
        t.limiteEscrituraMs = 2000;
        LectorRespuesta lector(p, t);
        const RespuestaEnlace r = lector.intercambiar(peticion(), 1000);
        QCOMPARE(r.bytes.toHex(), respuestaOk().toHex());
    }

    // The line before the write, after an exchange without a complete answer: it has to fall
    // quiet for the given period (each byte starts it again), for three periods at most.
    void silencioPrevio_data()
    {
        QTest::addColumn<QList<int>>("llegadas");  // ms from the start of the exchange
        QTest::addColumn<int>("silencio");
        QTest::addColumn<int>("escrituraMin");
        QTest::addColumn<int>("escrituraMax");
        QTest::newRow("none asked: at once") << QList<int>{} << 0 << 0 << 60;
        QTest::newRow("quiet line: one period") << QList<int>{} << 200 << 195 << 300;
        QTest::newRow("a late answer starts the quiet again") << QList<int>{150} << 200 << 345 << 450;
        QTest::newRow("a line that never falls quiet: three periods")
            << QList<int>{50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800}
            << 200 << 595 << 700;
    }
    void silencioPrevio()
    {
        QFETCH(QList<int>, llegadas);
        QFETCH(int, silencio);
        QFETCH(int, escrituraMin);
        QFETCH(int, escrituraMax);
        Linea linea;
        QSerialPort p(linea.ruta);
        QVERIFY(p.open(QIODevice::ReadWrite));
        linea.respuesta = respuestaOk();
        TiemposLectura t;
        t.silencioMs = 100;
        t.limiteEscrituraMs = 2000;
        LectorRespuesta lector(p, t);
        linea.reloj.start();
        for (int ms : std::as_const(llegadas))
            linea.enviarEn(ms, QByteArray(1, 'x'));
        const RespuestaEnlace r = lector.intercambiar(peticion(), 1000, silencio);
        QVERIFY2(linea.peticionMs >= escrituraMin && linea.peticionMs <= escrituraMax,
                 qPrintable(QString::number(linea.peticionMs)));
        // Bytes still arriving after the write may join the answer; a quiet line gives it whole.
        if (llegadas.isEmpty() || llegadas.last() + 100 < escrituraMin)
            QCOMPARE(r.bytes.toHex(), respuestaOk().toHex());
    }

    // An answer frame of another type than the request's belongs to another request: it is
    // dropped and the wait for this one goes on within its own first-byte wait.
    void respuestaDeOtroTipo_data()
    {
        const QByteArray ajena = construirTramaRespuesta(TramaComando, EstadoAceptado, "OK [K00.csv]");
        QTest::addColumn<QList<int>>("momentos");
        QTest::addColumn<QList<QByteArray>>("envios");
        QTest::addColumn<QByteArray>("esperado");
        QTest::addColumn<MotivoEnlace>("motivo");
        QTest::addColumn<int>("duracionMin");
        QTest::addColumn<bool>("soloSuTipo");
        QTest::newRow("own answer after it") << QList<int>{50, 200} << QList<QByteArray>{ajena, respuestaOk()}
                                             << respuestaOk() << MotivoEnlace::Ninguno << 200 << true;
        QTest::newRow("both in one burst") << QList<int>{50} << QList<QByteArray>{ajena + respuestaOk()}
                                           << respuestaOk() << MotivoEnlace::Ninguno << 50 << true;
        QTest::newRow("nothing else: malformed when the wait is over")
            << QList<int>{50} << QList<QByteArray>{ajena} << QByteArray() << MotivoEnlace::RespuestaAjena << 500 << true;
        QTest::newRow("same type is taken") << QList<int>{50} << QList<QByteArray>{respuestaOk()} << respuestaOk()
                                            << MotivoEnlace::Ninguno << 50 << true;
        QTest::newRow("not held to the type: the other type is the answer")
            << QList<int>{50} << QList<QByteArray>{ajena} << ajena << MotivoEnlace::Ninguno << 50 << false;
    }
    void respuestaDeOtroTipo()
    {
        QFETCH(QList<int>, momentos);
        QFETCH(QList<QByteArray>, envios);
        QFETCH(QByteArray, esperado);
        QFETCH(MotivoEnlace, motivo);
        QFETCH(int, duracionMin);
        QFETCH(bool, soloSuTipo);
        Linea linea;
        QSerialPort p(linea.ruta);
        QVERIFY(p.open(QIODevice::ReadWrite));
        const TiemposLectura t = tiemposSerie();
        LectorRespuesta lector(p, t);
        for (qsizetype i = 0; i < momentos.size(); ++i)
            linea.enviarEn(momentos.at(i), envios.at(i));
        QElapsedTimer reloj;
        reloj.start();
        const RespuestaEnlace r = lector.intercambiar(peticion(), 500, 0, soloSuTipo);
        QCOMPARE(r.bytes.toHex(), esperado.toHex());
        QCOMPARE(r.motivo, motivo);
        QVERIFY2(reloj.elapsed() >= duracionMin && reloj.elapsed() < 1200, qPrintable(QString::number(reloj.elapsed())));
    }

    // After the write only the line's own traffic is dropped, whenever it is read: the echo of
    // the request (once) and bytes before an answer frame's start bytes. An answer that comes
    // at once is kept, even within the purge window.
    void loQueSeDescartaTrasEscribir_data()
    {
        QTest::addColumn<QByteArray>("alLlegar");                  // sent as the request comes
        QTest::addColumn<Envios>("despues");  // and later
        QTest::addColumn<QByteArray>("esperado");
        const QByteArray ok = respuestaOk();
        const QByteArray eco = peticion();
        using L = Envios;
        QTest::newRow("answer at once") << ok << L{} << ok;
        QTest::newRow("echo and answer at once") << eco + ok << L{} << ok;
        QTest::newRow("echo in two pieces, answer 150 ms later") << eco.left(4) << L{{30, eco.mid(4)}, {150, ok}} << ok;
        QTest::newRow("stray bytes, then the answer in the same burst") << QByteArray("\r\n\x00", 3) + ok << L{} << ok;
        QTest::newRow("stray bytes, the answer 200 ms later") << QByteArray("\r\nxy") << L{{200, ok}} << ok;
        QTest::newRow("stray bytes and the echo, then the answer") << QByteArray("\xFF\xFE") + eco << L{{150, ok}} << ok;
        QTest::newRow("stray bytes alone stay (malformed)") << QByteArray("xyz") << L{} << QByteArray("xyz");
        QTest::newRow("only the first copy of the request goes") << eco + eco + ok << L{} << eco + ok;
    }
    void loQueSeDescartaTrasEscribir()
    {
        QFETCH(QByteArray, alLlegar);
        QFETCH(Envios, despues);
        QFETCH(QByteArray, esperado);
        Linea linea;
        linea.respuesta = alLlegar;
        linea.despues = despues;
        QSerialPort p(linea.ruta);
        QVERIFY(p.open(QIODevice::ReadWrite));
        const TiemposLectura t = tiemposSerie();
        LectorRespuesta lector(p, t);
        const RespuestaEnlace r = lector.intercambiar(peticion(), 1000);
        QCOMPARE(r.bytes.toHex(), esperado.toHex());
        QCOMPARE(r.motivo, MotivoEnlace::Ninguno);
    }

    // A wait for a quiet line ends at once on Ctrl+C, or while the window is being closed;
    // nothing is written then. A clean-up step still waits its whole period.
    void esperaSilencioCortada_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<int>("silencio");
        QTest::addColumn<MotivoEnlace>("motivo");
        QTest::addColumn<int>("duracionMin");
        QTest::addColumn<int>("duracionMax");
        QTest::newRow("Ctrl+C") << "interrupcion" << 600000 << MotivoEnlace::Interrumpido << 150 << 3000;
        QTest::newRow("window closing") << "cierre" << 600000 << MotivoEnlace::Interrumpido << 150 << 3000;
        QTest::newRow("window already closing") << "cierreAntes" << 600000 << MotivoEnlace::Interrumpido << 0 << 2000;
        QTest::newRow("window closing, clean-up step") << "cierreLimpieza" << 600 << MotivoEnlace::Ninguno << 590 << 3000;
    }
    void esperaSilencioCortada()
    {
        QFETCH(QString, como);
        QFETCH(int, silencio);
        QFETCH(MotivoEnlace, motivo);
        QFETCH(int, duracionMin);
        QFETCH(int, duracionMax);
        Linea linea;
        linea.respuesta = respuestaOk();
        QSerialPort p(linea.ruta);
        QVERIFY(p.open(QIODevice::ReadWrite));
        TiemposLectura t;
        t.silencioMs = 100;
        t.limiteEscrituraMs = 2000;
        LectorRespuesta lector(p, t);
        std::optional<LimpiezaInterrupcion> limpieza;
        if (como == QLatin1String("cierreLimpieza"))
            limpieza.emplace();
        if (como == QLatin1String("cierreAntes"))
            cortarEsperasSilencio(true);
        QTimer disparo;  // goes with this test, whenever the exchange ends
        disparo.setSingleShot(true);
        connect(&disparo, &QTimer::timeout, this, [&como] {
            if (como == QLatin1String("interrupcion"))
                pedirInterrupcion(SIGINT);
            else
                cortarEsperasSilencio(true);
        });
        disparo.start(200);
        QElapsedTimer reloj;
        reloj.start();
        const RespuestaEnlace r = lector.intercambiar(peticion(), 1000, silencio);
        const qint64 ms = reloj.elapsed();
        limpieza.reset();
        cortarEsperasSilencio(false);
        olvidarInterrupcion();
        QCOMPARE(r.motivo, motivo);
        QVERIFY2(ms >= duracionMin && ms <= duracionMax, qPrintable(QString::number(ms)));
        if (motivo == MotivoEnlace::Ninguno) {
            QCOMPARE(r.bytes.toHex(), respuestaOk().toHex());
        } else {
            QTest::qWait(50);
            QCOMPARE(linea.peticionMs, -1);  // nothing was written
        }
    }

    // A device that never stops sending: the answer ends, malformed, once it has lasted its
    // first-byte wait plus the time a full answer needs on the line.
    void goteoSinFin_data()
    {
        QTest::addColumn<int>("bitsPorSegundo");
        QTest::addColumn<MotivoEnlace>("motivo");
        QTest::addColumn<int>("duracionMin");
        QTest::addColumn<int>("duracionMax");
        // 70 000 bytes need 100 ms at 7 Mbit/s; the 300 ms trickle would outlast that.
        QTest::newRow("fast line: cut") << 7000000 << MotivoEnlace::RespuestaDemasiadoLarga << 290 << 450;
        QTest::newRow("slow line: the trickle ends first") << 115200 << MotivoEnlace::Ninguno << 650 << 1200;
    }
    void goteoSinFin()
    {
        QFETCH(int, bitsPorSegundo);
        QFETCH(MotivoEnlace, motivo);
        QFETCH(int, duracionMin);
        QFETCH(int, duracionMax);
        Linea linea;
        QSerialPort p(linea.ruta);
        QVERIFY(p.open(QIODevice::ReadWrite));
        const QByteArray ok = respuestaOk();
        for (qsizetype i = 0; i < ok.size(); ++i)
            linea.enviarEn(50 + int(i) * 60, ok.mid(i, 1));
        TiemposLectura t;
        t.silencioMs = 100;
        t.limiteEscrituraMs = 2000;
        t.bitsPorSegundo = bitsPorSegundo;
        LectorRespuesta lector(p, t);
        QElapsedTimer reloj;
        reloj.start();
        const RespuestaEnlace r = lector.intercambiar(peticion(), 200);
        const qint64 ms = reloj.elapsed();
        QCOMPARE(r.motivo, motivo);
        QCOMPARE(r.bytes.toHex(), (motivo == MotivoEnlace::Ninguno ? ok : QByteArray()).toHex());
        QVERIFY2(ms >= duracionMin && ms <= duracionMax, qPrintable(QString::number(ms)));
    }
};

ZNT_PRUEBA(TstLectorRespuesta)
#include "tst_lector_respuesta.moc"
