/*
 * Runs a private dbus-daemon and a python3-dbusmock BlueZ on it. iniciarBus starts the daemon on a
 * socket in the temporary folder, reads back the address it prints and points
 * DBUS_SYSTEM_BUS_ADDRESS at it, so bus() reaches it. iniciarBluez then starts the mock and waits
 * for org.bluez to register. The other methods are D-Bus calls on that service: the mock's
 * AddAdapter, AddDevice and SetProfileConnection, the standard Properties Get and Set, and
 * dbusmock's AddMethod and GetMethodCalls. The destructor stops BlueZ before the daemon, whose bus
 * it needs to see the service go.
 */
#include "support/BluezSimulado.h"
#include "base/Espera.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace {
const QString servicio = QStringLiteral("org.bluez");
const QString interfazMock = QStringLiteral("org.bluez.Mock");
const QString interfazDbusmock = QStringLiteral("org.freedesktop.DBus.Mock");
const QByteArray versionBluez = QByteArrayLiteral("5.66");

// Asks the process to end first and kills it only after 3000 ms without exit; a process already
// stopped is left alone.
void terminar(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}
} // namespace

// BlueZ goes first, since pararBluez watches for its unregistration on the bus the daemon still
// provides.
BluezSimulado::~BluezSimulado()
{
    pararBluez();
    terminar(daemon);
}

bool BluezSimulado::iniciarBus()
{
    // The bus socket lives in this temporary folder; without it there is nowhere to listen.
    if (!carpeta.isValid())
        return false;
    // A folder /tmp/x, for example, gives unix:path=/tmp/x/bus.
    const QString direccion = QStringLiteral("unix:path=") + carpeta.path() + QStringLiteral("/bus");
    daemon.setProgram(QStringLiteral("dbus-daemon"));
    daemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                         QStringLiteral("--address=") + direccion, QStringLiteral("--print-address=1")});
    daemon.start();
    if (!daemon.waitForStarted(5000))
        return false;
    // It prints its address once it listens.
    while (!daemon.canReadLine())
        if (!daemon.waitForReadyRead(5000))
            return false;
    // The printed address, stripped of its newline, becomes this process's system bus, so from
    // here bus() connects to the private daemon.
    direccionBus = QString::fromUtf8(daemon.readLine()).trimmed();
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", direccionBus.toUtf8());
    // Qt's Bluetooth takes BlueZ's version from bluetoothd, which is not running here.
    qputenv("BLUETOOTH_FORCE_DBUS_LE_VERSION", versionBluez);
    // Connecting here also checks that the daemon accepts clients.
    return bus().isConnected();
}

// Child programs get the same two variables, so they reach this bus and use the same forced BlueZ
// version.
QProcessEnvironment BluezSimulado::entorno() const
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), direccionBus);
    e.insert(QStringLiteral("BLUETOOTH_FORCE_DBUS_LE_VERSION"), QString::fromLatin1(versionBluez));
    return e;
}

bool BluezSimulado::iniciarBluez()
{
    // Any earlier BlueZ is stopped first, so each start begins with no adapter.
    pararBluez();
    // The watcher is connected before the process starts, so a registration that comes quickly is
    // not missed.
    QDBusServiceWatcher vigia(servicio, bus(), QDBusServiceWatcher::WatchForRegistration);
    Espera espera;
    espera.terminarCon(&vigia, &QDBusServiceWatcher::serviceRegistered);
    bluez.setProcessEnvironment(entorno());
    bluez.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bluez.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"), QStringLiteral(ZNT_BLUEZ_TEMPLATE)});
    if (!bluez.waitForStarted(5000))
        return false;
    // If the name registered before the wait could begin, no wait is needed; otherwise the wait
    // ends at the signal or after 15000.
    if (!bus().interface()->isServiceRegistered(servicio))
        espera.esperar(15000);
    // Checked again, because the wait may have ended by time-out.
    return bus().interface()->isServiceRegistered(servicio);
}

void BluezSimulado::pararBluez()
{
    if (bluez.state() == QProcess::NotRunning)
        return;
    // Mirrors iniciarBluez: watcher first, then termination, then a wait only if the name is still
    // registered.
    QDBusServiceWatcher vigia(servicio, bus(), QDBusServiceWatcher::WatchForUnregistration);
    Espera espera;
    espera.terminarCon(&vigia, &QDBusServiceWatcher::serviceUnregistered);
    terminar(bluez);
    if (bus().interface()->isServiceRegistered(servicio))
        espera.esperar(5000);
}

QString BluezSimulado::anadirAdaptador(const QString &nombre)
{
    QDBusInterface mock(servicio, QStringLiteral("/"), interfazMock, bus());
    // An invalid reply gives an empty string, so callers test the path for emptiness.
    const QDBusReply<QString> r = mock.call(QStringLiteral("AddAdapter"), nombre, QStringLiteral("prueba"));
    return r.isValid() ? r.value() : QString();
}

QString BluezSimulado::anadirDispositivo(const QString &direccion, const QString &nombre, const QString &adaptador)
{
    QDBusInterface mock(servicio, QStringLiteral("/"), interfazMock, bus());
    const QDBusReply<QString> r = mock.call(QStringLiteral("AddDevice"), adaptador, direccion, nombre);
    return r.isValid() ? r.value() : QString();
}

QString BluezSimulado::rutaDispositivo(const QString &direccion, const QString &adaptador)
{
    // AA:bb:01 on hci0, for example, gives /org/bluez/hci0/dev_AA_BB_01, the same path the Python
    // code in anadirDispositivoRecordado builds.
    return QStringLiteral("/org/bluez/") + adaptador + QStringLiteral("/dev_")
           + QString(direccion).toUpper().replace(QLatin1Char(':'), QLatin1Char('_'));
}

QString BluezSimulado::anadirDispositivoRecordado(const QString &direccion, const QString &nombre,
                                                  const QString &adaptador)
{
    // The stand-in's AddDevice always gives a signal strength; this one is made without.
    const QString codigo = QStringLiteral(
        "adapter, address, alias = args\n"
        "path = '/org/bluez/' + adapter + '/dev_' + address.replace(':', '_').upper()\n"
        "props = {'Address': dbus.String(address, variant_level=1),\n"
        "         'AddressType': dbus.String('public', variant_level=1),\n"
        "         'Name': dbus.String(alias, variant_level=1), 'Alias': dbus.String(alias, variant_level=1),\n"
        "         'Class': dbus.UInt32(0, variant_level=1), 'Paired': dbus.Boolean(False, variant_level=1),\n"
        "         'Connected': dbus.Boolean(False, variant_level=1), 'Trusted': dbus.Boolean(False, variant_level=1),\n"
        "         'Blocked': dbus.Boolean(False, variant_level=1),\n"
        "         'UUIDs': dbus.Array([], signature='s', variant_level=1),\n"
        "         'Adapter': dbus.ObjectPath('/org/bluez/' + adapter, variant_level=1)}\n"
        "self.AddObject(path, 'org.bluez.Device1', props, [])\n"
        "ret = path\n");
    // The method is installed on each call before it is used; if that fails, nothing is added and
    // the path is empty.
    if (!cambiarMetodo(QStringLiteral("/"), interfazMock, QStringLiteral("AddRememberedDevice"), QStringLiteral("sss"),
                       QStringLiteral("s"), codigo))
        return QString();
    QDBusInterface mock(servicio, QStringLiteral("/"), interfazMock, bus());
    const QDBusReply<QString> r = mock.call(QStringLiteral("AddRememberedDevice"), adaptador, direccion, nombre);
    return r.isValid() ? r.value() : QString();
}

bool BluezSimulado::fijarConexion(const QString &ruta, const QString &modo, const QString &pty)
{
    QDBusInterface mock(servicio, QStringLiteral("/"), interfazMock, bus());
    // Only the message type is checked: any reply that is not an error counts as success.
    return mock.call(QStringLiteral("SetProfileConnection"), ruta, modo, pty).type() == QDBusMessage::ReplyMessage;
}

bool BluezSimulado::fijarPropiedad(const QString &ruta, const QString &interfaz, const QString &nombre,
                                   const QVariant &valor)
{
    QDBusMessage m = QDBusMessage::createMethodCall(servicio, ruta, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                    QStringLiteral("Set"));
    // The value is wrapped in a QDBusVariant so it travels as the variant argument that
    // Properties.Set expects.
    m << interfaz << nombre << QVariant::fromValue(QDBusVariant(valor));
    return bus().call(m).type() == QDBusMessage::ReplyMessage;
}

QVariant BluezSimulado::propiedad(const QString &ruta, const QString &interfaz, const QString &nombre)
{
    QDBusMessage m = QDBusMessage::createMethodCall(servicio, ruta, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                    QStringLiteral("Get"));
    m << interfaz << nombre;
    const QDBusReply<QDBusVariant> r = bus().call(m);
    // An error reply, such as an unknown property, gives an invalid QVariant.
    return r.isValid() ? r.value().variant() : QVariant();
}

bool BluezSimulado::cambiarMetodo(const QString &ruta, const QString &interfaz, const QString &metodo,
                                  const QString &entrada, const QString &salida, const QString &codigo)
{
    QDBusInterface mock(servicio, ruta, interfazDbusmock, bus());
    // Goes through dbusmock's own interface on the object at ruta; entrada and salida are D-Bus
    // signatures, such as sss and s in anadirDispositivoRecordado.
    return mock.call(QStringLiteral("AddMethod"), interfaz, metodo, entrada, salida, codigo).type()
           == QDBusMessage::ReplyMessage;
}

QList<QVariantList> BluezSimulado::llamadas(const QString &ruta, const QString &metodo)
{
    QDBusMessage m = QDBusMessage::createMethodCall(servicio, ruta, interfazDbusmock, QStringLiteral("GetMethodCalls"));
    m << metodo;
    const QDBusMessage r = bus().call(m);
    QList<QVariantList> lista;
    // An error reply gives an empty list, the same result as a method never called.
    if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty())
        return lista;
    // a(tav): a time stamp and the arguments of each call.
    const QDBusArgument arg = r.arguments().first().value<QDBusArgument>();
    // Each structure gives one list entry; the time stamp is read only to move past it.
    arg.beginArray();
    while (!arg.atEnd()) {
        quint64 cuando = 0;
        QVariantList args;
        arg.beginStructure();
        arg >> cuando;
        arg.beginArray();
        while (!arg.atEnd()) {
            QDBusVariant v;
            arg >> v;
            QVariant valor = v.variant();
            // Object paths become plain strings so tests can compare them with QString values.
            if (valor.canConvert<QDBusObjectPath>() && valor.userType() == qMetaTypeId<QDBusObjectPath>())
                valor = valor.value<QDBusObjectPath>().path();
            args.append(valor);
        }
        arg.endArray();
        arg.endStructure();
        lista.append(args);
    }
    arg.endArray();
    return lista;
}
