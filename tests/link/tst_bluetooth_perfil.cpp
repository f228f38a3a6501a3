// The Bluetooth link's connection through BlueZ's profile manager, against BlueZ stood in on
// a private bus with a simulated logger behind the device: the socket handed over carries
// the exchange, and each way a connection fails gives its own reason.
#include "Simulador.h"
#include "base/Espera.h"
#include "link/Bluetooth.h"
#include "link/ConexionPerfil.h"
#include "link/DispositivoBluez.h"
#include "link/MotivoBluez.h"
#include "protocol/Trama.h"
#include "support/BluezSimulado.h"

#include <QDBusArgument>
#include <QElapsedTimer>
#include "support/Pruebas.h"

#include <QtTest>

// Lets MotivoEnlace serve as a QTest data column through addColumn and QFETCH in motivos_data and
// fallos_data.
Q_DECLARE_METATYPE(MotivoEnlace)

class TstBluetoothPerfil : public QObject
{
    Q_OBJECT

    BluezSimulado bluez;
    // Set as XDG_CONFIG_HOME in initTestCase, keeping the link's settings inside this temporary
    // directory.
    QTemporaryDir configuracion;
    std::unique_ptr<Simulador> sim;
    const QString direccion = QStringLiteral("AA:BB:CC:00:00:42");
    // BlueZ object path of the device added in init. ConnectProfile calls are recorded under it,
    // and fijarConexion and RemoveDevice refer to it.
    QString ruta;

    void conectarEnModo(BLUETOOTH &enlace, const QString &modo)
    {
        // Modes used in this case: normal, host-down, refused, no-new-connection, no-reply and
        // drop.
        QVERIFY(bluez.fijarConexion(ruta, modo, sim->rutaDispositivo()));
        enlace.setDeviceBluetooth(QBluetoothAddress(direccion), QStringLiteral("ZNT-0042"));
    }
    static QByteArray trama(const char *orden) { return *construirTrama(TramaComando, QString::fromLatin1(orden)); }

private slots:
    void initTestCase()
    {
        QVERIFY(configuracion.isValid());
        qputenv("XDG_CONFIG_HOME", configuracion.path().toUtf8());
        QVERIFY2(bluez.iniciarBus(), "dbus-daemon did not start");
        // The connection time becomes 2 s.
        escalaEsperas = 0.1;
    }
    // The logger is set up before iniciarEnHilo. Its device is logged in, and its configuration
    // text "GPRS_apn:demo" is what conexion looks for in the GETCONFIG answers.
    void init()
    {
        QVERIFY2(bluez.iniciarBluez(), "the BlueZ stand-in (python3-dbusmock) did not start");
        bluez.anadirAdaptador();
        ruta = bluez.anadirDispositivo(direccion, QStringLiteral("ZNT-0042"));
        sim = std::make_unique<Simulador>();
        sim->conDispositivo([](DispositivoSimulado &d) { d.logueado = true; });
        sim->setConfiguracion(QStringLiteral("GPRS_apn:demo\r\n"));
        sim->iniciarEnHilo();
    }
    void cleanup() { sim.reset(); }
    void cleanupTestCase() { escalaEsperas = 1.0; }

    // BlueZ's errors, old (the system's text) and new (codes), and the bus's own time-out.
    void motivos_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<MotivoEnlace>("motivo");
        // The generic org.bluez.Error.Failed is told apart by its message, whether the system's
        // text or BlueZ's codes. The authentication errors count as refused whatever the message,
        // even an empty one. NoReply counts as timed out, and unknown error names fall to
        // ConexionFallida.
        const QString fallo = QStringLiteral("org.bluez.Error.Failed");
        QTest::newRow("host down") << fallo << "Host is down" << MotivoEnlace::Inalcanzable;
        QTest::newRow("page timeout") << fallo << "br-connection-page-timeout" << MotivoEnlace::Inalcanzable;
        QTest::newRow("no route") << fallo << "No route to host" << MotivoEnlace::Inalcanzable;
        QTest::newRow("refused") << fallo << "Connection refused" << MotivoEnlace::ConexionRechazada;
        QTest::newRow("refused code") << fallo << "br-connection-refused" << MotivoEnlace::ConexionRechazada;
        QTest::newRow("key missing") << fallo << "br-connection-key-missing" << MotivoEnlace::ConexionRechazada;
        QTest::newRow("authentication failed") << "org.bluez.Error.AuthenticationFailed" << "Authentication Failed"
                                               << MotivoEnlace::ConexionRechazada;
        QTest::newRow("authentication rejected") << "org.bluez.Error.AuthenticationRejected" << ""
                                                 << MotivoEnlace::ConexionRechazada;
        QTest::newRow("timed out") << fallo << "Connection timed out" << MotivoEnlace::ConexionAgotada;
        QTest::newRow("no reply") << "org.freedesktop.DBus.Error.NoReply" << "Did not receive a reply"
                                  << MotivoEnlace::ConexionAgotada;
        QTest::newRow("profile unavailable") << "org.bluez.Error.NotAvailable" << "br-connection-profile-unavailable"
                                             << MotivoEnlace::ConexionFallida;
        QTest::newRow("in progress") << "org.bluez.Error.InProgress" << "In Progress" << MotivoEnlace::ConexionFallida;
        QTest::newRow("unknown method") << "org.freedesktop.DBus.Error.UnknownMethod" << "" << MotivoEnlace::ConexionFallida;
    }
    void motivos()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, mensaje);
        QFETCH(MotivoEnlace, motivo);
        // motivoConexionBluez maps an error name and message directly, with no bus involved.
        QCOMPARE(motivoConexionBluez(nombre, mensaje), motivo);
    }

    // The connection: registered as the serial port's client, the socket BlueZ handed over
    // carries the exchanges, and closing leaves the profile manager and the logger's end.
    void conexion()
    {
        BLUETOOTH enlace;
        conectarEnModo(enlace, QStringLiteral("normal"));
        QCOMPARE(enlace.checkBluetoothCommunication(false).motivo, MotivoEnlace::Ninguno);
        QVERIFY(enlace.statusComm);
        QVERIFY(enlace.conectado());

        // One RegisterProfile call. Argument 0 is an object path under
        // /es/znt/configurator/perfil, argument 1 the serial-port UUID, and argument 2 an options
        // map that arrives as a QDBusArgument, hence qdbus_cast, whose Role is client.
        const QList<QVariantList> altas = bluez.llamadas(QStringLiteral("/org/bluez"), QStringLiteral("RegisterProfile"));
        QCOMPARE(altas.size(), 1);
        const QString perfil = altas.first().value(0).toString();
        QVERIFY(perfil.startsWith(QStringLiteral("/es/znt/configurator/perfil")));
        QCOMPARE(altas.first().value(1).toString(), ConexionPerfil::uuidSerie);
        QCOMPARE(qdbus_cast<QVariantMap>(altas.first().value(2)).value(QStringLiteral("Role")).toString(),
                 QStringLiteral("client"));
        QCOMPARE(bluez.llamadas(ruta, QStringLiteral("ConnectProfile")),
                 QList<QVariantList>{QVariantList{ConexionPerfil::uuidSerie}});

        // Two exchanges on the same handed-over socket. The logger counting exactly 2 requests
        // shows the connection stays open between them.
        for (int i = 0; i < 2; ++i) {
            enlace.setTimeout(2000);
            const RespuestaEnlace r = enlace.sendData(trama("AT^KORVENTIS=GETCONFIG"));
            QCOMPARE(r.motivo.motivo, MotivoEnlace::Ninguno);
            QVERIFY2(interpretarTrama(r.bytes).datos.contains("GPRS_apn:demo"), r.bytes.left(60).constData());
        }
        QCOMPARE(sim->peticionesRecibidas(), 2);

        enlace.closeComm();
        QVERIFY(!enlace.conectado());
        QTRY_COMPARE(bluez.llamadas(QStringLiteral("/org/bluez"), QStringLiteral("UnregisterProfile")),
                     QList<QVariantList>{QVariantList{perfil}});
        // Opening again connects again, under a new registration.
        QCOMPARE(enlace.openComm().motivo, MotivoEnlace::Ninguno);
        // The second ConnectProfile, under a profile path different from the first, shows that
        // each open registers anew.
        QCOMPARE(bluez.llamadas(ruta, QStringLiteral("ConnectProfile")).size(), 2);
        QVERIFY(bluez.llamadas(QStringLiteral("/org/bluez"), QStringLiteral("RegisterProfile")).last().value(0) != perfil);
    }

    // Each way the connection fails has its own reason, the device's address with it, and the
    // profile is left again.
    void fallos_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<MotivoEnlace>("motivo");
        QTest::addColumn<int>("minimoMs");  // how long it must wait before giving up
        QTest::newRow("off or out of reach") << "host-down" << MotivoEnlace::Inalcanzable << 0;
        QTest::newRow("refused") << "refused" << MotivoEnlace::ConexionRechazada << 0;
        // BlueZ accepts the connection but never hands over a socket, so the link must wait out
        // its whole connection time, tiempoConexionMs.
        QTest::newRow("no socket handed over") << "no-new-connection" << MotivoEnlace::ConexionAgotada
                                               << BLUETOOTH::tiempoConexionMs();
        QTest::newRow("no answer") << "no-reply" << MotivoEnlace::ConexionAgotada << BLUETOOTH::tiempoConexionMs();
    }
    void fallos()
    {
        QFETCH(QString, modo);
        QFETCH(MotivoEnlace, motivo);
        QFETCH(int, minimoMs);
        BLUETOOTH enlace;
        conectarEnModo(enlace, modo);
        QElapsedTimer reloj;
        reloj.start();
        const CausaEnlace m = enlace.checkBluetoothCommunication(false);
        const qint64 ms = reloj.elapsed();
        QCOMPARE(m.motivo, motivo);
        // Every failure carries the device's address as text, whatever its reason.
        QCOMPARE(m.dispositivo, direccion);
        QVERIFY(!enlace.statusComm);
        QVERIFY(!enlace.conectado());
        // The bus's own time limit on the call may fire a little before the link's.
        QVERIFY2(ms >= minimoMs * 9 / 10 && ms < minimoMs + 4000, qPrintable(QString::number(ms)));
        // The profile is unregistered exactly once on failure too; polled, as in conexion.
        QTRY_COMPARE(bluez.llamadas(QStringLiteral("/org/bluez"), QStringLiteral("UnregisterProfile")).size(), 1);
    }

    // The connection drops half-way through an answer: the exchange ends as a lost link.
    void caida()
    {
        BLUETOOTH enlace;
        conectarEnModo(enlace, QStringLiteral("drop"));
        QCOMPARE(enlace.checkBluetoothCommunication(false).motivo, MotivoEnlace::Ninguno);
        enlace.setTimeout(2000);
        QElapsedTimer reloj;
        reloj.start();
        const RespuestaEnlace r = enlace.sendData(trama("AT^KORVENTIS=GETCONFIG"));
        QCOMPARE(r.motivo.motivo, MotivoEnlace::EnlacePerdido);
        QVERIFY(r.bytes.isEmpty());
        // Well under the 2 s time-out, so the loss is noticed when it happens rather than by
        // waiting the time-out out.
        QVERIFY(reloj.elapsed() < 1500);
    }

    // A device that refused can be forgotten, so that the next connection pairs again.
    void quitarEmparejamientoOlvidaElDispositivo()
    {
        // The device is marked paired first, so there is a pairing to remove.
        QVERIFY(bluez.fijarPropiedad(ruta, QStringLiteral("org.bluez.Device1"), QStringLiteral("Paired"), true));
        // With 11:22:33:44:55:66 as the second argument the call returns false. The single
        // RemoveDevice recorded below shows it removed nothing.
        QVERIFY(!quitarEmparejamiento(QBluetoothAddress(direccion), QBluetoothAddress(QStringLiteral("11:22:33:44:55:66"))));
        QVERIFY(quitarEmparejamiento(QBluetoothAddress(direccion)));
        // The removal is RemoveDevice on adapter hci0, with the device's path.
        QCOMPARE(bluez.llamadas(QStringLiteral("/org/bluez/hci0"), QStringLiteral("RemoveDevice")),
                 QList<QVariantList>{QVariantList{ruta}});
        QVERIFY(!buscarDispositivoBluez(QBluetoothAddress(direccion), QBluetoothAddress()).existe());
        // The device is gone now, so a second removal returns false.
        QVERIFY(!quitarEmparejamiento(QBluetoothAddress(direccion)));
    }
};

ZNT_PRUEBA(TstBluetoothPerfil)
#include "tst_bluetooth_perfil.moc"
