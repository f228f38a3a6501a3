// The Bluetooth link's exchange over a stand-in stream: the shared reader with the Bluetooth
// timing and the drop watch, the simulated logger on the other end of a socket pair (no
// RFCOMM sockets on the build machines).
#include "Simulador.h"
#include "link/Bluetooth.h"
#include "protocol/Trama.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include "support/Pruebas.h"

#include <QtTest>

#include <sys/socket.h>

namespace {
// A connection kept open between exchanges, as the RFCOMM socket is.
class FlujoLocal : public FlujoBluetooth
{
public:
    explicit FlujoLocal(int descriptor)
    {
        socket.setSocketDescriptor(descriptor);
        vigilar(&socket);
    }
    CausaEnlace openComm() override { return socket.isOpen() ? MotivoEnlace::Ninguno : MotivoEnlace::EnlacePerdido; }
    bool closeComm() override { return true; }

    QLocalSocket socket;

protected:
    QIODevice &dispositivo() override { return socket; }
};

QByteArray trama(const char *orden)
{
    return *construirTrama(TramaComando, QString::fromLatin1(orden));
}
} // namespace

class TstBluetoothLectura : public QObject
{
    Q_OBJECT

    std::unique_ptr<Simulador> sim;
    std::unique_ptr<FlujoLocal> enlace;

    RespuestaEnlace enviar(const char *orden, int timeoutMs = 2000)
    {
        enlace->setTimeout(timeoutMs);
        return enlace->sendData(trama(orden));
    }

private slots:
    void init()
    {
        int extremos[2];
        QVERIFY(::socketpair(AF_UNIX, SOCK_STREAM, 0, extremos) == 0);
        sim = std::make_unique<Simulador>(extremos[0]);
        sim->iniciarEnHilo();
        sim->conDispositivo([](DispositivoSimulado &d) { d.logueado = true; });
        enlace = std::make_unique<FlujoLocal>(extremos[1]);
    }
    void cleanup()
    {
        enlace.reset();
        sim.reset();
    }

    // Bursts closer than 0.3 s make one answer; a longer gap ends it.
    void rafagas_data()
    {
        QTest::addColumn<int>("pausaMs");
        QTest::addColumn<bool>("entera");
        QTest::newRow("200 ms apart") << 200 << true;
        QTest::newRow("500 ms apart") << 500 << false;
    }
    void rafagas()
    {
        QFETCH(int, pausaMs);
        QFETCH(bool, entera);
        Fallos f;
        f.rafagas = 3;
        f.pausaRafagasMs = pausaMs;
        sim->setFallos(f);
        const RespuestaEnlace r = enviar("AT^KORVENTIS=GETCONFIG");
        const bool completa = !r.bytes.isEmpty() && longitudTramaRespuesta(r.bytes) == r.bytes.size();
        QCOMPARE(completa, entera);
        if (entera)
            QVERIFY(interpretarTrama(r.bytes).datos.contains("OK"));
    }

    // A silent device: nothing after about the time-out.
    void silencio()
    {
        Fallos f;
        f.silencio = true;
        sim->setFallos(f);
        QElapsedTimer reloj;
        reloj.start();
        const RespuestaEnlace r = enviar("AT^KORVENTIS=GETCONFIG", 2000);
        QCOMPARE(r.motivo.motivo, MotivoEnlace::SinRespuesta);
        QVERIFY(r.bytes.isEmpty());
        QVERIFY2(reloj.elapsed() >= 1900 && reloj.elapsed() < 3000, qPrintable(QString::number(reloj.elapsed())));
    }

    void demasiadoLarga()
    {
        Fallos f;
        f.gigante = true;
        sim->setFallos(f);
        const RespuestaEnlace r = enviar("AT^KORVENTIS=GETCONFIG");
        QCOMPARE(r.motivo.motivo, MotivoEnlace::RespuestaDemasiadoLarga);
        QVERIFY(r.bytes.isEmpty());
    }

    // An answer that came after its exchange gave up waits on the open connection; the next
    // exchange must not take it for its own.
    void colaTardia()
    {
        Fallos f;
        f.retardoMs = 600;
        sim->setFallos(f);
        QCOMPARE(enviar("AT^KORVENTIS=GETCONFIG", 200).motivo.motivo, MotivoEnlace::SinRespuesta);
        QTest::qWait(800);  // the late answer has arrived by now
        sim->setFallos(Fallos());
        const RespuestaEnlace r = enviar("AT^KORVENTIS=CUSTOMGETFILES");
        QCOMPARE(r.motivo.motivo, MotivoEnlace::Ninguno);
        const RespuestaTrama respuesta = interpretarTrama(r.bytes);
        QCOMPARE(respuesta.estado, int(EstadoAceptado));
        QVERIFY2(respuesta.datos.startsWith("OK ["), respuesta.datos.left(40).constData());
        QCOMPARE(sim->peticionesRecibidas(), 2);
    }

    // The device goes away half-way through its answer.
    void caida()
    {
        Fallos f;
        f.desconectar = true;
        sim->setFallos(f);
        QElapsedTimer reloj;
        reloj.start();
        const RespuestaEnlace r = enviar("AT^KORVENTIS=GETCONFIG", 2000);
        QCOMPARE(r.motivo.motivo, MotivoEnlace::EnlacePerdido);
        QVERIFY(r.bytes.isEmpty());
        QVERIFY(reloj.elapsed() < 1500);
    }
};

ZNT_PRUEBA(TstBluetoothLectura)
#include "tst_bluetooth_lectura.moc"
