#include "link/MotivoBluez.h"

#include <QDBusError>

namespace {
struct TextoMotivo
{
    const char *texto;  // found in the message, or equal to the error's name
    MotivoEnlace motivo;
};

// Codes and texts of bluetoothd and the kernel, in the order they are tried.
constexpr TextoMotivo textosMotivo[] = {
    {"br-connection-page-timeout", MotivoEnlace::Inalcanzable},
    {"Host is down", MotivoEnlace::Inalcanzable},
    {"No route to host", MotivoEnlace::Inalcanzable},
    {"br-connection-refused", MotivoEnlace::ConexionRechazada},
    {"Connection refused", MotivoEnlace::ConexionRechazada},
    {"br-connection-key-missing", MotivoEnlace::ConexionRechazada},
    {"Authentication failed", MotivoEnlace::ConexionRechazada},
    {"Authentication rejected", MotivoEnlace::ConexionRechazada},
    {"Permission denied", MotivoEnlace::ConexionRechazada},
    {"Connection timed out", MotivoEnlace::ConexionAgotada},
    {"br-connection-timeout", MotivoEnlace::ConexionAgotada},
    {"org.bluez.Error.AuthenticationFailed", MotivoEnlace::ConexionRechazada},
    {"org.bluez.Error.AuthenticationRejected", MotivoEnlace::ConexionRechazada},
    {"org.bluez.Error.AuthenticationCanceled", MotivoEnlace::ConexionRechazada},
};
} // namespace

MotivoEnlace motivoConexionBluez(const QString &nombreError, const QString &mensaje)
{
    // The bus gave up waiting for BlueZ's answer.
    if (nombreError == QDBusError::errorString(QDBusError::NoReply)
        || nombreError == QDBusError::errorString(QDBusError::Timeout)
        || nombreError == QDBusError::errorString(QDBusError::TimedOut))
        return MotivoEnlace::ConexionAgotada;
    for (const TextoMotivo &c : textosMotivo) {
        const QLatin1String texto(c.texto);
        if (nombreError == texto || mensaje.contains(texto, Qt::CaseInsensitive))
            return c.motivo;
    }
    return MotivoEnlace::ConexionFallida;
}
