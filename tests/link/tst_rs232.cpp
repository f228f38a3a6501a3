// The serial link against the simulated logger on a real pseudo-terminal: its timing, its
// failures, late answers, the port's errors, and whether answers are held to the request's type.
#include "Simulador.h"
#include "link/RS232.h"
#include "protocol/Trama.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include "support/Pruebas.h"

#include <QtTest>

#include <memory>
#include <optional>
#include <vector>

namespace {
QByteArray login(const char *clave = "1234") { return *construirTrama(TramaLogin, QString::fromLatin1(clave)); }
QByteArray ok() { return construirTramaRespuesta(TramaLogin, 0, "OK"); }

Fallos fallos(int retardo, bool eco = false, int rafagas = 1, int pausa = 0)
{
    Fallos f;
    f.retardoMs = retardo;
    f.eco = eco;
    f.rafagas = rafagas;
    f.pausaRafagasMs = pausa;
    return f;
}

struct Paso  // one exchange of a sequence, each on a new link object (as another znt-cli run)
{
    int tipo;                      // request frame type
    int tipoRespuesta;             // the logger answers with this type; -1: the request's own
    bool callado;                  // the logger does not answer at all
    MotivoEnlace motivo;
    int tipoObtenido;              // the answer's type; -1: none
    std::optional<bool> ecoVisto;  // what the exchange found out, if anything
};
} // namespace
Q_DECLARE_METATYPE(QList<Paso>)

class TstRS232 : public QObject
{
    Q_OBJECT

    QTemporaryDir cache;
    std::unique_ptr<Simulador> sim;

    RespuestaEnlace enviar(const Fallos &f, int timeoutMs, const QByteArray &trama = login(), int baudios = 0,
                           int *pendiente = nullptr)
    {
        sim->setFallos(f);
        RS232 enlace;
        enlace.numCom = sim->rutaDispositivo();
        enlace.setTimeout(timeoutMs);
        if (baudios)
            enlace.baudrate = baudios;
        const RespuestaEnlace r = enlace.sendData(trama);
        if (pendiente)
            *pendiente = enlace.silencioPendienteMs();
        [&] { QVERIFY(!enlace.commIsOpen()); }();
        return r;
    }

private slots:
    void initTestCase() { qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path())); }
    void init()
    {
        sim = std::make_unique<Simulador>();
        sim->iniciarEnHilo();
    }
    void cleanup() { sim.reset(); }

    // Answers at once, within the purge window, echoed or in bursts: rows repeated 25 times
    // run while both cores are kept busy, and none may lose the answer or take the echo.
    void respuestas()
    {
        const QByteArray mitad = ok().left(ok().size() / 2 + ok().size() % 2);
        const struct
        {
            const char *nombre;
            Fallos f;
            QByteArray esperado;
            int veces;
        } casos[] = {
            {"answer at once", fallos(0), ok(), 25},
            {"answer within 5 ms", fallos(5), ok(), 25},
            {"echo at once, answer 150 ms later", fallos(150, true), ok(), 25},
            {"echo and answer at once", fallos(0, true), ok(), 25},
            {"bursts 60 ms apart are joined", fallos(20, false, 3, 60), ok(), 1},
            {"a 150 ms gap ends the answer", fallos(20, false, 2, 150), mitad, 1},
        };
        for (const auto &c : casos) {
            std::vector<std::unique_ptr<QProcess>> quemadores;
            for (int i = 0; c.veces > 1 && i < 2; ++i) {
                quemadores.push_back(std::make_unique<QProcess>());
                quemadores.back()->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
                QVERIFY(quemadores.back()->waitForStarted());
            }
            const int antes = sim->peticionesRecibidas();
            for (int i = 0; i < c.veces; ++i)
                QVERIFY2(enviar(c.f, 2000).bytes.toHex() == c.esperado.toHex(), c.nombre);
            QCOMPARE(sim->peticionesRecibidas() - antes, c.veces);
            for (auto &p : quemadores) {
                p->kill();
                p->waitForFinished();
            }
        }
    }

    // A device that fails: no whole answer, the reason, how long, and the quiet the line owes.
    void fallosDelDispositivo()
    {
        Fallos silencio, gigante, cae, goteo;
        silencio.silencio = true;
        gigante.gigante = true;
        cae.desconectar = true;
        cae.retardoMs = 20;
        goteo.goteoMs = 60;
        const struct
        {
            const char *nombre;
            Fallos f;
            int timeout, baudios;
            std::optional<MotivoEnlace> motivo;  // none: whatever, as long as no whole answer came
            int minMs, maxMs, pendiente;  // the quiet the line owes after it
        } casos[] = {
            // 70 000 bytes take 175 ms at 4 Mbit/s; a pseudo-terminal takes any speed.
            {"a trickle longer than a full answer: malformed", goteo, 200, 4000000,
             MotivoEnlace::RespuestaDemasiadoLarga, 375, 700, 200},
            {"silence: empty after the time-out", silencio, 300, 0, MotivoEnlace::SinRespuesta, 300, 1000, 300},
            {"too long", gigante, 1000, 0, MotivoEnlace::RespuestaDemasiadoLarga, 0, 5000, -1},
            {"port vanishing half-way", cae, 1000, 0, std::nullopt, 0, 5000, -1},
        };
        for (const auto &c : casos) {
            QElapsedTimer reloj;
            reloj.start();
            int pendiente = 0;
            const RespuestaEnlace r = enviar(c.f, c.timeout, login(), c.baudios, &pendiente);
            const qint64 ms = reloj.elapsed();
            QVERIFY2(!interpretarTrama(r.bytes).valida(), c.nombre);
            if (c.motivo) {
                QVERIFY2(r.motivo == *c.motivo && r.bytes.isEmpty(), c.nombre);
            }
            QVERIFY2(c.pendiente < 0 || pendiente == c.pendiente, c.nombre);
            QVERIFY2(ms >= c.minMs && ms < c.maxMs, qPrintable(QString::number(ms) + QLatin1Char(' ') + c.nombre));
            sim = std::make_unique<Simulador>();  // no late bytes, no note of this line for the next row
            sim->iniciarEnHilo();
        }
    }

    // An answer that comes after its exchange gave up is never taken for the next request's,
    // even of the same type: the next exchange first lets the line fall quiet for the failed
    // exchange's first-byte wait, on the same link object or (by the line's notes) a new one.
    void respuestaTardia_data()
    {
        QTest::addColumn<bool>("mismoEnlace");
        QTest::newRow("same link") << true;
        QTest::newRow("new link") << false;
    }
    void respuestaTardia()
    {
        QFETCH(bool, mismoEnlace);
        sim->setFallos(fallos(350));  // 150 ms after the wait below
        RS232 enlace;
        enlace.numCom = sim->rutaDispositivo();
        enlace.setTimeout(200);
        QElapsedTimer reloj;
        reloj.start();
        // A wrong password: the late answer says "login needed".
        QCOMPARE(enlace.sendData(login("mala")).motivo, MotivoEnlace::SinRespuesta);
        QCOMPARE(enlace.silencioPendienteMs(), 200);
        const QByteArray segunda = mismoEnlace ? [&] {
            sim->setFallos(Fallos());
            enlace.setTimeout(1000);
            return enlace.sendData(login()).bytes;
        }()
                                               : enviar(Fallos(), 1000).bytes;
        const qint64 ms = reloj.elapsed();
        QCOMPARE(segunda.toHex(), ok().toHex());
        if (mismoEnlace)
            QCOMPARE(enlace.silencioPendienteMs(), 0);
        // Late answer at ~350 ms, 200 ms of quiet, then the 50 ms answer and 100 ms silence.
        QVERIFY2(ms >= 650 && ms < 1300, qPrintable(QString::number(ms)));
    }

    // A missing port, one another program holds, and a check that leaves the port closed.
    void puertos()
    {
        RS232 enlace;
        enlace.numCom = QStringLiteral("/dev/ttyZNT-no-existe");
        QCOMPARE(enlace.checkComm(), MotivoEnlace::PuertoInexistente);
        const RespuestaEnlace r = enlace.sendData("x");
        QVERIFY(r.bytes.isEmpty());
        QCOMPARE(r.motivo, MotivoEnlace::PuertoInexistente);
        QVERIFY(!enlace.commIsOpen());

        enlace.numCom = sim->rutaDispositivo();
        QCOMPARE(enlace.checkComm(), MotivoEnlace::Ninguno);
        QVERIFY(!enlace.commIsOpen());
        QSerialPort otro(sim->rutaDispositivo());  // closed for real: another program can take it
        QVERIFY(otro.open(QIODevice::ReadWrite));
        QCOMPARE(enlace.checkComm(), MotivoEnlace::PuertoOcupado);
        QCOMPARE(enlace.sendData("x").motivo, MotivoEnlace::PuertoOcupado);
    }

    // The port's errors: on opening, and during an exchange.
    void erroresDelPuerto()
    {
        using E = QSerialPort;
        using M = MotivoEnlace;
        const struct
        {
            QSerialPort::SerialPortError error;
            MotivoEnlace alAbrir, alIntercambiar;
        } casos[] = {
            {E::NoError, M::Ninguno, M::Ninguno},
            {E::DeviceNotFoundError, M::PuertoInexistente, M::PuertoInexistente},
            {E::PermissionError, M::PuertoOcupado, M::PuertoOcupado},
            {E::OpenError, M::ErrorApertura, M::Desconectado},
            {E::WriteError, M::ErrorApertura, M::FalloEscritura},
            {E::ReadError, M::ErrorApertura, M::Desconectado},
            {E::ResourceError, M::ErrorApertura, M::Desconectado},
            {E::UnsupportedOperationError, M::ErrorApertura, M::ParametrosLinea},
            {E::UnknownError, M::ErrorApertura, M::Desconectado},
            {E::TimeoutError, M::ErrorApertura, M::Desconectado},
            {E::NotOpenError, M::ErrorApertura, M::Desconectado},
        };
        for (const auto &c : casos) {
            QCOMPARE(motivoDeError(c.error, true), c.alAbrir);
            QCOMPARE(motivoDeError(c.error, false), c.alIntercambiar);
        }
    }

    // Answers are held to the request's frame type only once the logger on the line was seen
    // to echo it, learnt from a login or file request answered in time on a line that owed no
    // quiet, and kept with the line's notes for the next run.
    void ecoDelTipo_data()
    {
        QTest::addColumn<QList<Paso>>("pasos");
        constexpr int L = TramaLogin, F = TramaFichero, C = TramaComando;
        using M = MotivoEnlace;
        const std::optional<bool> nada;
        QTest::newRow("echoing logger: after the login a file answered with type 0 is dropped")
            << QList<Paso>{{L, -1, false, M::Ninguno, L, true}, {F, 0, false, M::RespuestaAjena, -1, nada},
                           {F, -1, false, M::Ninguno, F, nada}};
        QTest::newRow("logger answering type 0 to all: login and files work")
            << QList<Paso>{{L, 0, false, M::Ninguno, 0, false}, {F, 0, false, M::Ninguno, 0, nada},
                           {L, 0, false, M::Ninguno, 0, nada}};
        QTest::newRow("a command teaches nothing, a file request does")
            << QList<Paso>{{C, -1, false, M::Ninguno, C, nada}, {F, 0, false, M::Ninguno, 0, false}};
        QTest::newRow("nothing is learnt right after a failed exchange")
            << QList<Paso>{{L, -1, true, M::SinRespuesta, -1, nada}, {L, -1, false, M::Ninguno, L, nada},
                           {F, 0, false, M::Ninguno, 0, false}};
        QTest::newRow("a logger that stops echoing can still log in")
            << QList<Paso>{{L, -1, false, M::Ninguno, L, true}, {L, 0, false, M::Ninguno, 0, false},
                           {F, 0, false, M::Ninguno, 0, nada}};
        QTest::newRow("a logger seen to echo after all is held again")
            << QList<Paso>{{L, 0, false, M::Ninguno, 0, false}, {F, -1, false, M::Ninguno, F, true},
                           {F, 0, false, M::RespuestaAjena, -1, nada}};
    }
    void ecoDelTipo()
    {
        QFETCH(QList<Paso>, pasos);
        sim->conDispositivo([](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("K00.csv"), "datos"); });
        for (qsizetype i = 0; i < pasos.size(); ++i) {
            const Paso &p = pasos.at(i);
            Fallos f;
            f.tipoRespuesta = p.tipoRespuesta;
            f.silencio = p.callado;
            const QString carga = p.tipo == TramaLogin     ? QStringLiteral("1234")
                                  : p.tipo == TramaFichero ? QStringLiteral("K00.csv")
                                                           : QStringLiteral("AT^KORVENTIS=CUSTOMGETFILES");
            const RespuestaEnlace r = enviar(f, 400, *construirTrama(p.tipo, carga));
            const QByteArray paso = "step " + QByteArray::number(i);
            QVERIFY2(r.motivo == p.motivo, paso.constData());
            QVERIFY2(tipoTrama(r.bytes).value_or(-1) == p.tipoObtenido, paso.constData());
            QVERIFY2(p.tipoObtenido < 0 || longitudTramaRespuesta(r.bytes) == r.bytes.size(), paso.constData());
            QVERIFY2(r.ecoTipo == p.ecoVisto, paso.constData());
        }
    }
};

ZNT_PRUEBA(TstRS232)
#include "tst_rs232.moc"
