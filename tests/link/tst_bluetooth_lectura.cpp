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

QByteArray trama(const char *orden) { return *construirTrama(TramaComando, QString::fromLatin1(orden)); }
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

    // Bursts closer than 0.3 s make one answer, a longer gap ends it; a silent device gives
    // nothing after about the time-out; too long an answer, or the device going away half-way
    // through it, gives nothing and its reason.
    void respuestas()
    {
        Fallos juntas, cortadas, silencio, gigante, caida;
        juntas.rafagas = cortadas.rafagas = 3;
        juntas.pausaRafagasMs = 200;
        cortadas.pausaRafagasMs = 500;
        silencio.silencio = true;
        gigante.gigante = true;
        caida.desconectar = true;
        const struct
        {
            const char *nombre;
            Fallos f;
            MotivoEnlace motivo;
            bool entera;
            int minMs, maxMs;
        } casos[] = {
            {"bursts 200 ms apart", juntas, MotivoEnlace::Ninguno, true, 0, 5000},
            {"bursts 500 ms apart", cortadas, MotivoEnlace::Ninguno, false, 0, 5000},
            {"silent device", silencio, MotivoEnlace::SinRespuesta, false, 1900, 3000},
            {"too long", gigante, MotivoEnlace::RespuestaDemasiadoLarga, false, 0, 5000},
            {"device gone half-way", caida, MotivoEnlace::EnlacePerdido, false, 0, 1500},
        };
        for (const auto &c : casos) {
            init();
            sim->setFallos(c.f);
            QElapsedTimer reloj;
            reloj.start();
            const RespuestaEnlace r = enviar("AT^KORVENTIS=GETCONFIG");
            const qint64 ms = reloj.elapsed();
            QVERIFY2(r.motivo.motivo == c.motivo, c.nombre);
            const bool entera = !r.bytes.isEmpty() && longitudTramaRespuesta(r.bytes) == r.bytes.size();
            QVERIFY2(entera == c.entera, c.nombre);
            QVERIFY2(!c.entera || interpretarTrama(r.bytes).datos.contains("OK"), c.nombre);
            QVERIFY2(c.motivo == MotivoEnlace::Ninguno || r.bytes.isEmpty(), c.nombre);
            QVERIFY2(ms >= c.minMs && ms < c.maxMs, qPrintable(QString::number(ms) + QLatin1Char(' ') + c.nombre));
        }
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
};

ZNT_PRUEBA(TstBluetoothLectura)
#include "tst_bluetooth_lectura.moc"
