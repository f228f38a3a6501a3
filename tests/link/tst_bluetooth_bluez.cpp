// The Bluetooth link and its search against BlueZ stood in on a private bus: adapters,
// the ZNT- filter, pairing with the PIN from the settings through our agent, and the
// clear errors where no connection can be made.
#include "base/Ajustes.h"
#include "link/Bluetooth.h"
#include "link/BusquedaBluetooth.h"
#include "base/Espera.h"
#include "support/BluezSimulado.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include "support/Pruebas.h"

#include <QtTest>

class TstBluetoothBluez : public QObject
{
    Q_OBJECT

    BluezSimulado bluez;
    // Set as XDG_CONFIG_HOME for the whole run, so settings the link writes, the Bluetooth PIN
    // included, go under this temporary directory.
    QTemporaryDir configuracion;
    // The one device address these tests use; emparejamiento also checks that a failure reports
    // it, as text, in CausaEnlace::dispositivo.
    const QString direccion = QStringLiteral("AA:BB:CC:00:00:42");

    // Pairing asks the program's agent for the PIN over the bus, as BlueZ does, and pairs
    // only when the answer is the logger's PIN.
    void pairPideElPin(const QString &ruta, const QString &pinDelDispositivo)
    {
        const QString codigo = QStringLiteral(
            "agente = self.connection.get_object('%1', '/es/znt/configurator/agente')\n"
            "pin = agente.RequestPinCode(dbus.ObjectPath('%2'), dbus_interface='org.bluez.Agent1')\n"
            "if pin != '%3':\n"
            "    raise dbus.exceptions.DBusException('wrong PIN', name='org.bluez.Error.AuthenticationFailed')\n"
            "self.UpdateProperties('org.bluez.Device1', {'Paired': dbus.Boolean(True, variant_level=1)})\n")
                                   .arg(BluezSimulado::bus().baseService(), ruta, pinDelDispositivo);
        QVERIFY(bluez.cambiarMetodo(ruta, QStringLiteral("org.bluez.Device1"), QStringLiteral("Pair"), QString(),
                                    QString(), codigo));
    }

private slots:
    // Runs once for the case. Waits are scaled down to 0.01 so that the elapsed-time bounds in the
    // tests can be met; cleanupTestCase puts the scale back to 1.0.
    void initTestCase()
    {
        QVERIFY(configuracion.isValid());
        // Set before anything reads the settings, so Ajustes::rutaFichero resolves inside the
        // temporary directory.
        qputenv("XDG_CONFIG_HOME", configuracion.path().toUtf8());
        // A failure in initTestCase skips every test of the case, since each one needs the bus.
        QVERIFY2(bluez.iniciarBus(), "dbus-daemon did not start");
        escalaEsperas = 0.01;
    }
    void init()
    {
        // Started before every test. sinBluez stops it with pararBluez, and that stop reaches no
        // further than that test.
        QVERIFY2(bluez.iniciarBluez(), "the BlueZ stand-in (python3-dbusmock) did not start");
        // With no settings file, a row that sets no PIN runs on the link's default PIN, whatever
        // an earlier row stored.
        QFile::remove(Ajustes::rutaFichero());
    }
    void cleanupTestCase() { escalaEsperas = 1.0; }

    // No adapter is added here. The search finds no adapter and lists nothing, and the check fails
    // with SinAdaptador rather than trying the device.
    void sinAdaptador()
    {
        const ResultadoBusqueda r = buscarDispositivosBluetooth(true);
        QVERIFY(!r.hayAdaptador);
        QVERIFY(r.dispositivos.isEmpty());
        BLUETOOTH enlace;
        enlace.setDeviceBluetooth(QBluetoothAddress(direccion), QStringLiteral("ZNT-0042"));
        QCOMPARE(enlace.checkBluetoothCommunication(false).motivo, MotivoEnlace::SinAdaptador);
        QVERIFY(!enlace.statusComm);
    }

    // With BlueZ gone from the bus: no adapter, at once.
    void sinBluez()
    {
        // The one timer covers both the search and openComm. Together they must fail within 5 s,
        // so neither may hang waiting for a BlueZ that is not there.
        bluez.pararBluez();
        QElapsedTimer reloj;
        reloj.start();
        QVERIFY(!buscarDispositivosBluetooth(false).hayAdaptador);
        BLUETOOTH enlace;
        enlace.setDeviceBluetooth(QBluetoothAddress(direccion));
        QCOMPARE(enlace.openComm().motivo, MotivoEnlace::SinAdaptador);
        QVERIFY(reloj.elapsed() < 5000);
    }

    // An adapter that exists but has Powered false counts as no adapter for the search. openComm
    // still tells it apart as AdaptadorApagado.
    void adaptadorApagado()
    {
        const QString radio = bluez.anadirAdaptador();
        bluez.anadirDispositivo(direccion, QStringLiteral("ZNT-0042"));
        QVERIFY(bluez.fijarPropiedad(radio, QStringLiteral("org.bluez.Adapter1"), QStringLiteral("Powered"), false));
        QVERIFY(!buscarDispositivosBluetooth(true).hayAdaptador);
        BLUETOOTH enlace;
        enlace.setDeviceBluetooth(QBluetoothAddress(direccion));
        QCOMPARE(enlace.openComm().motivo, MotivoEnlace::AdaptadorApagado);
    }

    // Only names starting with "ZNT-" (as written) heard in this search are listed.
    void filtroZnt()
    {
        bluez.anadirAdaptador();
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:01"), QStringLiteral("ZNT-000123"));
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:02"), QStringLiteral("znt-000124"));
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:03"), QStringLiteral("My ZNT-000125"));
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:04"), QStringLiteral("Phone"));
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:05"), QStringLiteral("ZNT-7"));
        // A device BlueZ already remembers, with a matching name, that is not heard in this
        // search; the expected list leaves it out.
        QVERIFY(!bluez.anadirDispositivoRecordado(QStringLiteral("00:11:22:33:44:06"), QStringLiteral("ZNT-000126")).isEmpty());
        const ResultadoBusqueda r = buscarDispositivosBluetooth(true);
        QVERIFY(r.hayAdaptador);
        QStringList listadas;
        for (const QBluetoothDeviceInfo &d : r.dispositivos)
            if (esDispositivoZnt(d))
                listadas.append(lineaDispositivo(d));
        // Sorted so the comparison does not depend on the order the search returns devices in. The
        // expected list shows the filter is a case-sensitive prefix test with no length rule:
        // "znt-000124" and "My ZNT-000125" are dropped, while "ZNT-7" is kept.
        listadas.sort();
        QCOMPARE(listadas, (QStringList{QStringLiteral("ZNT-000123   00:11:22:33:44:01"),
                                        QStringLiteral("ZNT-7   00:11:22:33:44:05")}));
    }

    // An unpaired device is paired first, with the PIN from the settings, through an agent
    // registered for the pairing only; then the connection fails (BlueZ finds no serial port
    // behind this device), clearly and at once.
    void emparejamiento_data()
    {
        // An empty value means setPinBluetooth is never called. The "default PIN" row thereby
        // shows that the default matches the PIN this device expects.
        QTest::addColumn<QString>("pinAjustes");   // empty: never set, the default
        QTest::addColumn<QString>("pinDispositivo");
        QTest::addColumn<bool>("empareja");
        QTest::newRow("default PIN") << QString() << "5831" << true;
        QTest::newRow("PIN set by the user") << "2468" << "2468" << true;
        QTest::newRow("wrong PIN") << "1111" << "5831" << false;
    }
    void emparejamiento()
    {
        QFETCH(QString, pinAjustes);
        QFETCH(QString, pinDispositivo);
        QFETCH(bool, empareja);
        if (!pinAjustes.isEmpty())
            QVERIFY(Ajustes::setPinBluetooth(pinAjustes));
        bluez.anadirAdaptador();
        const QString ruta = bluez.anadirDispositivo(direccion, QStringLiteral("ZNT-0042"));
        // Pair is replaced before the link exists, so the link's first pairing attempt already
        // goes through the PIN check.
        pairPideElPin(ruta, pinDispositivo);

        BLUETOOTH enlace;
        enlace.setDeviceBluetooth(QBluetoothAddress(direccion), QStringLiteral("ZNT-0042"));
        QElapsedTimer reloj;
        reloj.start();
        const CausaEnlace m = enlace.checkBluetoothCommunication(false);
        QVERIFY(reloj.elapsed() < 10000);
        QVERIFY(!enlace.statusComm);
        QCOMPARE(bluez.propiedad(ruta, QStringLiteral("org.bluez.Device1"), QStringLiteral("Paired")).toBool(), empareja);
        QCOMPARE(m.motivo, empareja ? MotivoEnlace::ConexionFallida : MotivoEnlace::EmparejamientoRechazado);
        QCOMPARE(m.dispositivo, direccion);

        // Exactly one RegisterAgent, with the path the Pair script looks up and the
        // KeyboardDisplay capability, and exactly one UnregisterAgent. These counts hold even when
        // pairing fails, so the agent exists only around the pairing.
        const QList<QVariantList> altas = bluez.llamadas(QStringLiteral("/org/bluez"), QStringLiteral("RegisterAgent"));
        QCOMPARE(altas.size(), 1);
        QCOMPARE(altas.first(), (QVariantList{QStringLiteral("/es/znt/configurator/agente"), QStringLiteral("KeyboardDisplay")}));
        QCOMPARE(bluez.llamadas(QStringLiteral("/org/bluez"), QStringLiteral("UnregisterAgent")).size(), 1);
        // The settings file holds the PIN: the owner's alone.
        QCOMPARE(QFileInfo(Ajustes::rutaFichero()).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // A device that refuses: no connection is tried, statusComm stays false.
    void emparejamientoRechazado()
    {
        bluez.anadirAdaptador();
        const QString ruta = bluez.anadirDispositivo(direccion, QStringLiteral("ZNT-0042"));
        // Pair raises AuthenticationRejected without consulting any agent.
        QVERIFY(bluez.cambiarMetodo(ruta, QStringLiteral("org.bluez.Device1"), QStringLiteral("Pair"), QString(), QString(),
                                    QStringLiteral("raise dbus.exceptions.DBusException('refused', "
                                                   "name='org.bluez.Error.AuthenticationRejected')")));
        BLUETOOTH enlace;
        // Set to true first, so the test shows that the failed check clears it.
        enlace.statusComm = true;
        enlace.setDeviceBluetooth(QBluetoothAddress(direccion));
        QCOMPARE(enlace.checkBluetoothCommunication(false).motivo, MotivoEnlace::EmparejamientoRechazado);
        QVERIFY(!enlace.statusComm);
        // A send after the failed check returns that check's reason, EmparejamientoRechazado,
        // instead of a new kind of failure.
        QCOMPARE(enlace.sendData(QByteArray("x")).motivo.motivo, MotivoEnlace::EmparejamientoRechazado);
    }

    // The agent answers for the device being paired only.
    void agenteSoloParaSuDispositivo()
    {
        bluez.anadirAdaptador();
        const QString ruta = bluez.anadirDispositivo(direccion, QStringLiteral("ZNT-0042"));
        // Only a path is computed for ...:43; no device is added. The script below asks the agent
        // about that path first and insists on org.bluez.Error.Rejected. Any answer is turned into
        // org.bluez.Error.Failed, and any other error is raised again. Only then does it ask about
        // our device.
        const QString otra = BluezSimulado::rutaDispositivo(QStringLiteral("AA:BB:CC:00:00:43"));
        pairPideElPin(ruta, QStringLiteral("5831"));
        // The stand-in asks about another device first, then about ours.
        QVERIFY(bluez.cambiarMetodo(
            ruta, QStringLiteral("org.bluez.Device1"), QStringLiteral("Pair"), QString(), QString(),
            QStringLiteral("agente = self.connection.get_object('%1', '/es/znt/configurator/agente')\n"
                           "try:\n"
                           "    agente.RequestPinCode(dbus.ObjectPath('%2'), dbus_interface='org.bluez.Agent1')\n"
                           "    raise dbus.exceptions.DBusException('answered', name='org.bluez.Error.Failed')\n"
                           "except dbus.exceptions.DBusException as e:\n"
                           "    if e.get_dbus_name() != 'org.bluez.Error.Rejected':\n"
                           "        raise\n"
                           "pin = agente.RequestPinCode(dbus.ObjectPath('%3'), dbus_interface='org.bluez.Agent1')\n"
                           "if pin != '5831':\n"
                           "    raise dbus.exceptions.DBusException('wrong PIN', name='org.bluez.Error.AuthenticationFailed')\n"
                           "self.UpdateProperties('org.bluez.Device1', {'Paired': dbus.Boolean(True, variant_level=1)})\n")
                .arg(BluezSimulado::bus().baseService(), otra, ruta)));
        BLUETOOTH enlace;
        enlace.setDeviceBluetooth(QBluetoothAddress(direccion));
        // ConexionFallida rather than EmparejamientoRechazado shows that pairing got past the
        // foreign request; the Paired check confirms it.
        QCOMPARE(enlace.checkBluetoothCommunication(false).motivo, MotivoEnlace::ConexionFallida);
        QVERIFY(bluez.propiedad(ruta, QStringLiteral("org.bluez.Device1"), QStringLiteral("Paired")).toBool());
    }
};

ZNT_PRUEBA(TstBluetoothBluez)
#include "tst_bluetooth_bluez.moc"
