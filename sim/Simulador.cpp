#include "Simulador.h"
#include "config/Secretos.h"
#include "protocol/CodigoCaracteres.h"
#include "protocol/Trama.h"

#include <QFile>
#include <QMutexLocker>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

Simulador::Simulador()
{
    master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master < 0)
        return;
    if (grantpt(master) != 0 || unlockpt(master) != 0) {
        ::close(master);
        master = -1;
        return;
    }
    ruta = QString::fromLocal8Bit(ptsname(master));
    esclavo = ::open(ruta.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (esclavo >= 0) {
        termios t{};
        tcgetattr(esclavo, &t);
        cfmakeraw(&t);
        tcsetattr(esclavo, TCSANOW, &t);
    }
}

Simulador::Simulador(int descriptor) : master(descriptor)
{
    if (master >= 0)
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
}

Simulador::~Simulador()
{
    if (hilo) {
        QMetaObject::invokeMethod(this, [this] { cerrar(); }, Qt::BlockingQueuedConnection);
        hilo->quit();
        hilo->wait();
        delete hilo;
    } else {
        cerrar();
    }
    delete log;
}

void Simulador::iniciarEnHilo()
{
    hilo = new QThread;
    moveToThread(hilo);
    hilo->start();
    QMetaObject::invokeMethod(this, [this] { iniciar(); }, Qt::BlockingQueuedConnection);
}

void Simulador::iniciar()
{
    if (master < 0)
        return;
    lector = new QSocketNotifier(master, QSocketNotifier::Read, this);
    connect(lector, &QSocketNotifier::activated, this, [this] { alLeer(); });
    escritor = new QSocketNotifier(master, QSocketNotifier::Write, this);
    escritor->setEnabled(false);
    connect(escritor, &QSocketNotifier::activated, this, [this] { escribirPendiente(); });
}

void Simulador::cerrar()
{
    delete lector;
    lector = nullptr;
    delete escritor;
    escritor = nullptr;
    if (master >= 0)
        ::close(master);
    if (esclavo >= 0)
        ::close(esclavo);
    master = esclavo = -1;
}

void Simulador::setFallos(const Fallos &nuevos)
{
    QMutexLocker l(&mutex);
    f = nuevos;
}

Fallos Simulador::fallos() const
{
    QMutexLocker l(&mutex);
    return f;
}

void Simulador::setPassword(const QString &p)
{
    QMutexLocker l(&mutex);
    dispositivo.password = p;
}

void Simulador::setConfiguracion(const QString &texto)
{
    QMutexLocker l(&mutex);
    dispositivo.setTextoConfiguracion(texto);
}

QString Simulador::configuracion() const
{
    QMutexLocker l(&mutex);
    return dispositivo.textoConfiguracion();
}

QString Simulador::valor(const QString &clave) const
{
    QMutexLocker l(&mutex);
    return dispositivo.valor(clave);
}

QString Simulador::password() const
{
    QMutexLocker l(&mutex);
    return dispositivo.password;
}

bool Simulador::logueado() const
{
    QMutexLocker l(&mutex);
    return dispositivo.logueado;
}

int Simulador::recargas() const
{
    QMutexLocker l(&mutex);
    return dispositivo.recargas;
}

bool Simulador::setFicheroLog(const QString &rutaLog)
{
    QMutexLocker l(&mutex);
    delete log;
    log = new QFile(rutaLog);
    return log->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

int Simulador::peticionesRecibidas() const
{
    QMutexLocker l(&mutex);
    return recibidas;
}

QByteArray Simulador::ultimaPeticion() const
{
    QMutexLocker l(&mutex);
    return ultima;
}

void Simulador::alLeer()
{
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n > 0) {
            entrada.append(buf, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    procesarBuffer();
}

// Takes every complete request frame out of the input; bytes before a frame start are dropped.
void Simulador::procesarBuffer()
{
    using namespace FormatoTrama;
    for (;;) {
        const qsizetype comienzo = entrada.indexOf(char(inicio));
        if (comienzo < 0) {
            entrada.clear();
            return;
        }
        entrada.remove(0, comienzo);
        if (entrada.size() < posCargaPeticion)
            return;
        if (quint8(entrada.at(posInicio2)) != inicio2) {
            entrada.remove(0, 1);
            continue;
        }
        const int n = quint8(entrada.at(posLongitudPeticion)) * 256 + quint8(entrada.at(posLongitudPeticion + 1));
        if (entrada.size() < n + extraPeticion)
            return;
        const QByteArray peticion = entrada.left(n + extraPeticion);
        entrada.remove(0, n + extraPeticion);
        const int posSumaPeticion = posCargaPeticion + n;
        const bool correcta = quint8(peticion.at(posSumaPeticion)) == sumaTrama(peticion, posSuma, posSumaPeticion)
                              && quint8(peticion.at(posSumaPeticion + 1)) == fin;
        responder(peticion, correcta ? quint8(peticion.at(posTipo)) : -1, peticion.mid(posCargaPeticion, n));
    }
}

void Simulador::registrar(int tipo, const QByteArray &carga)
{
    if (!log || !log->isOpen())
        return;
    // Secrets never reach the log: the login payload and password values are masked.
    QString texto = tipo == TramaLogin ? mascaraSecreto : ocultarSecretos(deBytesDispositivo(carga));
    texto.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    log->write(QStringLiteral("%1 %2\n").arg(tipo).arg(texto).toUtf8());
    log->flush();
}

void Simulador::responder(const QByteArray &peticion, int tipo, const QByteArray &carga)
{
    Fallos ahora;
    QByteArray respuesta;
    {
        QMutexLocker l(&mutex);
        ++recibidas;
        ultima = peticion;
        registrar(tipo, carga);
        ahora = f;
        if (f.ocupadoProximas > 0)
            --f.ocupadoProximas;
        if (ahora.silencio)
            return;
        const int porComando = tipo == TramaComando ? contarFalloPorComando(carga) : 0;
        const int tipoDicho = ahora.tipoRespuesta >= 0 ? ahora.tipoRespuesta : tipo;
        if (tipo < 0) {
            respuesta = construirTramaRespuesta(0, DispositivoSimulado::estadoPeticionIlegible, {});
        } else if (ahora.ocupadoProximas > 0 || porComando == EstadoOcupado) {
            respuesta = construirTramaRespuesta(tipoDicho, EstadoOcupado, {});
        } else if (porComando == EstadoLoginNecesario) {
            respuesta = construirTramaRespuesta(tipoDicho, EstadoLoginNecesario, {});
        } else {
            const auto r = dispositivo.atender(tipo, carga);
            respuesta = construirTramaRespuesta(tipoDicho, r.estado, r.carga);
        }
    }
    // The checksum is the byte before the end byte.
    const qsizetype posSumaRespuesta = respuesta.size() - 2;
    if (ahora.checksumMalo)
        respuesta[posSumaRespuesta] = char(quint8(respuesta.at(posSumaRespuesta)) + 1);
    if (ahora.longitudMala) {
        const int n = respuesta.size() - FormatoTrama::extraRespuesta + 1;
        respuesta[FormatoTrama::posLongitudRespuesta] = char((n >> 8) & 0xFF);
        respuesta[FormatoTrama::posLongitudRespuesta + 1] = char(n & 0xFF);
        respuesta[posSumaRespuesta] = char(sumaTrama(respuesta, FormatoTrama::posSuma, posSumaRespuesta));
    }
    if (ahora.gigante)
        respuesta = QByteArray(70010, 'A');
    if (ahora.eco)
        enviar(peticion);

    if (ahora.desconectar) {
        QTimer::singleShot(ahora.retardoMs, this, [this, respuesta] {
            enviar(respuesta.left(respuesta.size() / 2));
            QTimer::singleShot(20, this, [this] { cerrar(); });
        });
        return;
    }
    const bool goteo = ahora.goteoMs > 0;
    const int partes = goteo ? int(respuesta.size()) : qMax(1, ahora.rafagas);
    const int pausa = goteo ? ahora.goteoMs : ahora.pausaRafagasMs;
    const qsizetype trozo = (respuesta.size() + partes - 1) / partes;
    for (int i = 0; i < partes; ++i) {
        const QByteArray parte = respuesta.mid(i * trozo, trozo);
        QTimer::singleShot(ahora.retardoMs + i * pausa, Qt::PreciseTimer, this,
                           [this, parte] { enviar(parte); });
    }
}

// Busy or login-needed answers asked for one command; uses one up. Called under the lock.
int Simulador::contarFalloPorComando(const QByteArray &carga)
{
    const QString orden = deBytesDispositivo(carga).section(QLatin1Char('='), 1);
    for (auto *mapa : {&f.ocupadoPorComando, &f.loginPorComando}) {
        for (auto it = mapa->begin(); it != mapa->end(); ++it) {
            if (it.value() > 0 && orden.startsWith(it.key())) {
                --it.value();
                return mapa == &f.ocupadoPorComando ? EstadoOcupado : EstadoLoginNecesario;
            }
        }
    }
    return EstadoAceptado;
}

void Simulador::enviar(const QByteArray &bytes)
{
    salida.append(bytes);
    escribirPendiente();
}

void Simulador::escribirPendiente()
{
    while (!salida.isEmpty() && master >= 0) {
        const ssize_t n = ::write(master, salida.constData(), size_t(salida.size()));
        if (n > 0) {
            salida.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (escritor)
        escritor->setEnabled(!salida.isEmpty());
}
