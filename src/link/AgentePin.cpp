#include "link/AgentePin.h"
#include "link/LlamadaBluez.h"

#include <QDBusMessage>

namespace {
const QString servicioBluez = QStringLiteral("org.bluez");
const QString rutaGestor = QStringLiteral("/org/bluez");
const QString interfazGestor = QStringLiteral("org.bluez.AgentManager1");

QDBusMessage llamadaGestor(const QString &metodo)
{
    return QDBusMessage::createMethodCall(servicioBluez, rutaGestor, interfazGestor, metodo);
}
} // namespace

AgentePin::AgentePin(const QBluetoothAddress &dispositivo, const QString &pinDado, const QDBusConnection &conexion)
    : bus(conexion), sufijo(QStringLiteral("/dev_") + dispositivo.toString().toUpper().replace(QLatin1Char(':'), QLatin1Char('_'))),
      pin(pinDado)
{
    if (!bus.isConnected())
        return;
    exportado = bus.registerObject(ruta, this, QDBusConnection::ExportAllSlots);
    if (!exportado)
        return;
    QDBusMessage registro = llamadaGestor(QStringLiteral("RegisterAgent"));
    registro << QVariant::fromValue(QDBusObjectPath(ruta)) << capacidad;
    enBluez = llamarBluez(bus, registro).type() == QDBusMessage::ReplyMessage;
}

AgentePin::~AgentePin()
{
    if (enBluez) {
        QDBusMessage baja = llamadaGestor(QStringLiteral("UnregisterAgent"));
        baja << QVariant::fromValue(QDBusObjectPath(ruta));
        llamarBluez(bus, baja);
    }
    if (exportado)
        bus.unregisterObject(ruta);
}

bool AgentePin::esElDispositivo(const QDBusObjectPath &device)
{
    if (device.path().endsWith(sufijo))
        return true;
    rechazar();
    return false;
}

void AgentePin::rechazar()
{
    if (calledFromDBus())
        sendErrorReply(QStringLiteral("org.bluez.Error.Rejected"), QStringLiteral("not the device being paired"));
}

QString AgentePin::RequestPinCode(const QDBusObjectPath &device)
{
    return esElDispositivo(device) ? pin : QString();
}

quint32 AgentePin::RequestPasskey(const QDBusObjectPath &device)
{
    if (!esElDispositivo(device))
        return 0;
    // A passkey is a number of up to six digits; a PIN that is not one cannot answer it.
    bool numero = false;
    const uint valor = pin.toUInt(&numero);
    if (numero && pin.size() <= 6)
        return valor;
    rechazar();
    return 0;
}

// The logger shows no number to compare: pairing it is what the user asked for.
void AgentePin::RequestConfirmation(const QDBusObjectPath &device, quint32)
{
    esElDispositivo(device);
}

void AgentePin::RequestAuthorization(const QDBusObjectPath &device)
{
    esElDispositivo(device);
}

// This program connects out; it offers no service to authorise.
void AgentePin::AuthorizeService(const QDBusObjectPath &, const QString &)
{
    rechazar();
}

void AgentePin::DisplayPinCode(const QDBusObjectPath &, const QString &) {}
void AgentePin::DisplayPasskey(const QDBusObjectPath &, quint32, quint16) {}
void AgentePin::Release() {}
void AgentePin::Cancel() {}
