#include "link/DispositivoBluez.h"
#include "link/LlamadaBluez.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>

namespace {
using InterfacesBluez = QMap<QString, QVariantMap>;
using ObjetosBluez = QMap<QDBusObjectPath, InterfacesBluez>;

const QString servicioObjetos = QStringLiteral("org.bluez");
const QString interfazAdaptador = QStringLiteral("org.bluez.Adapter1");
const QString interfazDispositivo = QStringLiteral("org.bluez.Device1");

ObjetosBluez objetosBluez(const QDBusConnection &bus)
{
    qDBusRegisterMetaType<InterfacesBluez>();
    qDBusRegisterMetaType<ObjetosBluez>();
    const QDBusMessage respuesta = llamarBluez(
        bus, QDBusMessage::createMethodCall(servicioObjetos, QStringLiteral("/"),
                                            QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                            QStringLiteral("GetManagedObjects")));
    if (respuesta.type() != QDBusMessage::ReplyMessage || respuesta.arguments().isEmpty())
        return {};
    return qdbus_cast<ObjetosBluez>(respuesta.arguments().constFirst());
}

QBluetoothAddress direccionDe(const InterfacesBluez &interfaces, const QString &interfaz)
{
    return QBluetoothAddress(interfaces.value(interfaz).value(QStringLiteral("Address")).toString());
}
} // namespace

DispositivoBluez buscarDispositivoBluez(const QBluetoothAddress &direccion, const QBluetoothAddress &radio,
                                        const QDBusConnection &bus)
{
    const ObjetosBluez objetos = objetosBluez(bus);
    for (auto o = objetos.cbegin(); o != objetos.cend(); ++o) {
        if (!o->contains(interfazDispositivo) || direccionDe(*o, interfazDispositivo) != direccion)
            continue;
        const QString adaptador =
            o->value(interfazDispositivo).value(QStringLiteral("Adapter")).value<QDBusObjectPath>().path();
        if (!radio.isNull() && direccionDe(objetos.value(QDBusObjectPath(adaptador)), interfazAdaptador) != radio)
            continue;
        return {o.key().path(), adaptador};
    }
    return {};
}

bool quitarEmparejamiento(const QBluetoothAddress &direccion, const QBluetoothAddress &radio, const QDBusConnection &bus)
{
    const DispositivoBluez d = buscarDispositivoBluez(direccion, radio, bus);
    if (!d.existe())
        return false;
    QDBusMessage baja = QDBusMessage::createMethodCall(servicioObjetos, d.adaptador, interfazAdaptador,
                                                       QStringLiteral("RemoveDevice"));
    baja << QVariant::fromValue(QDBusObjectPath(d.ruta));
    return llamarBluez(bus, baja).type() == QDBusMessage::ReplyMessage;
}
