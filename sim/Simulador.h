#pragma once
#include "DispositivoSimulado.h"

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QString>

class QSocketNotifier;
class QThread;
class QFile;

// Ways the simulated logger can misbehave, set before or between exchanges.
struct Fallos
{
    int ocupadoProximas = 0;     // answer "busy" to the next N requests
    bool silencio = false;       // never answer
    bool checksumMalo = false;   // corrupt the checksum byte
    bool longitudMala = false;   // length field one more than the payload
    bool eco = false;            // echo the request at once, before the answer
    int rafagas = 1;             // split the answer into this many bursts
    int pausaRafagasMs = 0;      // gap between bursts
    int retardoMs = 50;          // delay before answering: well clear of the tool's purge after writing
    bool gigante = false;        // send 70 010 bytes instead of a frame
    bool desconectar = false;    // send half the answer, then vanish
    int goteoMs = 0;             // send the answer one byte every this many ms
    int tipoRespuesta = -1;      // answer every request with this frame type; -1: the request's own
    // Per command (matched by the start of the text after "AT^KORVENTIS="): how many of
    // its next requests are answered busy, or login needed.
    QMap<QString, int> ocupadoPorComando;
    QMap<QString, int> loginPorComando;
};

// A simulated logger behind a pseudo-terminal (or any descriptor it is given). Create it,
// then either run it on the current thread's event loop (the znt-sim program) or call
// iniciarEnHilo() (tests).
class Simulador : public QObject
{
    Q_OBJECT
public:
    Simulador();
    // Talks over a descriptor it is given (one end of a socket pair, say) instead of a
    // pseudo-terminal of its own; it closes the descriptor when done.
    explicit Simulador(int descriptor);
    ~Simulador() override;

    bool valido() const { return master >= 0; }
    QString rutaDispositivo() const { return ruta; }

    // Runs the simulator on its own thread, so the caller's event loop can wait for answers.
    void iniciarEnHilo();
    void iniciar();  // on the current thread

    // Thread-safe settings.
    void setFallos(const Fallos &f);
    Fallos fallos() const;
    void setPassword(const QString &p);
    void setConfiguracion(const QString &texto);
    QString configuracion() const;
    QString valor(const QString &clave) const;
    QString password() const;
    bool logueado() const;
    int recargas() const;
    bool setFicheroLog(const QString &ruta);
    int peticionesRecibidas() const;

    // Runs f on the simulated device's state under the simulator's lock, e.g. to set status
    // fields or files from a test: sim.conDispositivo([](DispositivoSimulado &d) { ... });
    template <typename F>
    auto conDispositivo(F f)
    {
        QMutexLocker l(&mutex);
        return f(dispositivo);
    }
    QByteArray ultimaPeticion() const;

private:
    void alLeer();
    void procesarBuffer();
    void responder(const QByteArray &peticion, int tipo, const QByteArray &carga);
    void enviar(const QByteArray &bytes);
    int contarFalloPorComando(const QByteArray &carga);
    void escribirPendiente();
    void registrar(int tipo, const QByteArray &carga);
    void cerrar();

    int master = -1;
    int esclavo = -1;  // kept open so the master never sees a hang-up between exchanges
    QString ruta;
    QSocketNotifier *lector = nullptr;
    QSocketNotifier *escritor = nullptr;
    QByteArray entrada;
    QByteArray salida;
    QThread *hilo = nullptr;

    mutable QMutex mutex;
    Fallos f;
    DispositivoSimulado dispositivo;
    QFile *log = nullptr;
    int recibidas = 0;
    QByteArray ultima;
};
