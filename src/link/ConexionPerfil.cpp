#include "link/ConexionPerfil.h"
#include "base/Espera.h"
#include "base/Interrupcion.h"
#include "link/LlamadaBluez.h"
#include "link/MotivoBluez.h"

#include <QDBusPendingCallWatcher>
#include <QDeadlineTimer>
#include <QLocalSocket>

#include <fcntl.h>
#include <unistd.h>

namespace {
const QString servicioPerfil = QStringLiteral("org.bluez");

// Every connection registers under a path of its own, so that one being closed never
// meets the next.
QString nuevaRuta()
{
    static int siguiente = 0;
    return QStringLiteral("/es/znt/configurator/perfil%1").arg(++siguiente);
}
} // namespace

ConexionPerfil::ConexionPerfil(const QDBusConnection &conexion) : bus(conexion), rutaPerfil(nuevaRuta()) {}

ConexionPerfil::~ConexionPerfil()
{
    cerrar();
}

bool ConexionPerfil::registrar()
{
    if (!bus.isConnected())
        return false;
    exportado = bus.registerObject(rutaPerfil, this, QDBusConnection::ExportAllSlots);
    if (!exportado)
        return false;
    QDBusMessage alta = QDBusMessage::createMethodCall(servicioPerfil, QStringLiteral("/org/bluez"),
                                                       QStringLiteral("org.bluez.ProfileManager1"),
                                                       QStringLiteral("RegisterProfile"));
    const QVariantMap opciones{{QStringLiteral("Role"), QStringLiteral("client")},
                               {QStringLiteral("Service"), uuidSerie},
                               {QStringLiteral("Name"), QStringLiteral("znt-configurator")}};
    alta << QVariant::fromValue(QDBusObjectPath(rutaPerfil)) << uuidSerie << opciones;
    registrado = llamarBluez(bus, alta).type() == QDBusMessage::ReplyMessage;
    return registrado;
}

MotivoEnlace ConexionPerfil::conectar(const QString &dispositivo, int ms)
{
    rutaDispositivo = dispositivo;
    const QDeadlineTimer plazo(qMax(0, ms));
    if (!registrar())
        return MotivoEnlace::ConexionFallida;
    QDBusMessage llamada = QDBusMessage::createMethodCall(servicioPerfil, dispositivo, QStringLiteral("org.bluez.Device1"),
                                                          QStringLiteral("ConnectProfile"));
    llamada << uuidSerie;
    QDBusPendingCallWatcher respuesta(bus.asyncCall(llamada, qMax(1, int(plazo.remainingTime()))));
    Espera espera;
    espera.terminarCon(&respuesta, &QDBusPendingCallWatcher::finished);
    espera.terminarCon(this, &ConexionPerfil::recibida);
    // BlueZ answers once it has handed the socket over; the socket alone is enough.
    const auto fallo = [&respuesta] { return respuesta.isFinished() && respuesta.isError(); };
    while (!flujo && !fallo() && !plazo.hasExpired()) {
        if (interrupcionActiva())
            return MotivoEnlace::Interrumpido;
        espera.esperar(int(plazo.remainingTime()));
    }
    if (flujo)
        return MotivoEnlace::Ninguno;
    if (fallo())
        return motivoConexionBluez(respuesta.error().name(), respuesta.error().message());
    return MotivoEnlace::ConexionAgotada;
}

void ConexionPerfil::rechazar(const QString &porque)
{
    if (calledFromDBus())
        sendErrorReply(QStringLiteral("org.bluez.Error.Rejected"), porque);
}

void ConexionPerfil::NewConnection(const QDBusObjectPath &device, const QDBusUnixFileDescriptor &fd, const QVariantMap &)
{
    if (flujo || device.path() != rutaDispositivo || !fd.isValid())
        return rechazar(QStringLiteral("not the connection asked for"));
    // The descriptor given belongs to the message; the socket keeps a copy of its own.
    const int propio = ::fcntl(fd.fileDescriptor(), F_DUPFD_CLOEXEC, 0);
    if (propio < 0)
        return rechazar(QStringLiteral("the socket could not be kept"));
    auto *s = new QLocalSocket(this);
    if (!s->setSocketDescriptor(propio, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
        delete s;
        ::close(propio);
        return rechazar(QStringLiteral("the socket could not be used"));
    }
    flujo = s;
    emit recibida();
}

// BlueZ asks for the connection to end (the device went away): the link sees it drop.
void ConexionPerfil::RequestDisconnection(const QDBusObjectPath &device)
{
    if (flujo && device.path() == rutaDispositivo)
        flujo->disconnectFromServer();
}

// BlueZ let the profile go by itself; there is nothing to unregister any more.
void ConexionPerfil::Release()
{
    registrado = false;
}

void ConexionPerfil::cerrar()
{
    if (flujo) {
        // It may be closing inside one of its own signals: deleting it is left to the event loop.
        QLocalSocket *viejo = flujo;
        flujo = nullptr;
        QObject::disconnect(viejo, nullptr, nullptr, nullptr);
        viejo->abort();
        viejo->setParent(nullptr);
        viejo->deleteLater();
    }
    if (registrado) {
        QDBusMessage baja = QDBusMessage::createMethodCall(servicioPerfil, QStringLiteral("/org/bluez"),
                                                           QStringLiteral("org.bluez.ProfileManager1"),
                                                           QStringLiteral("UnregisterProfile"));
        baja << QVariant::fromValue(QDBusObjectPath(rutaPerfil));
        bus.send(baja);
        registrado = false;
    }
    if (exportado) {
        bus.unregisterObject(rutaPerfil);
        exportado = false;
    }
}
