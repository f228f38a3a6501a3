// The Bluetooth link, its search and its device list against BlueZ stood in on a private bus:
// adapters, the ZNT- filter, pairing with the PIN from the settings through our agent, the
// connection through the profile manager to a simulated logger, and a reason for each failure.
#include "Simulador.h"
#include "base/Ajustes.h"
#include "base/Espera.h"
#include "link/Bluetooth.h"
#include "link/BusquedaBluetooth.h"
#include "link/ConexionPerfil.h"
#include "link/DispositivoBluez.h"
#include "link/MotivoBluez.h"
#include "link/widgets/FBluetooth.h"
#include "protocol/Trama.h"
#include "support/BluezSimulado.h"
#include "support/Guiones.h"

#include <QDBusArgument>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include "support/Pruebas.h"

#include <QtTest>

Q_DECLARE_METATYPE(MotivoEnlace)

namespace {
const QString direccion = QStringLiteral("AA:BB:CC:00:00:42");
const QString device1 = QStringLiteral("org.bluez.Device1");
const QString raiz = QStringLiteral("/org/bluez");

// Pair asks our agent for the PIN over the bus, as BlueZ does (first about another device,
// which it must refuse, when otra is given), and pairs only when it is the logger's PIN.
QString pairConPin(const QString &ruta, const QString &pin, const QString &otra = QString())
{
    QString codigo = QStringLiteral("agente = self.connection.get_object('%1', '/es/znt/configurator/agente')\n")
                         .arg(BluezSimulado::bus().baseService());
    if (!otra.isEmpty())
        codigo += QStringLiteral("try:\n"
                                 "    agente.RequestPinCode(dbus.ObjectPath('%1'), dbus_interface='org.bluez.Agent1')\n"
                                 "    raise dbus.exceptions.DBusException('answered', name='org.bluez.Error.Failed')\n"
                                 "except dbus.exceptions.DBusException as e:\n"
                                 "    if e.get_dbus_name() != 'org.bluez.Error.Rejected':\n"
                                 "        raise\n")
                      .arg(otra);
    return codigo
           + QStringLiteral("pin = agente.RequestPinCode(dbus.ObjectPath('%1'), dbus_interface='org.bluez.Agent1')\n"
                            "if pin != '%2':\n"
                            "    raise dbus.exceptions.DBusException('wrong PIN', name='org.bluez.Error.AuthenticationFailed')\n"
                            "self.UpdateProperties('org.bluez.Device1', {'Paired': dbus.Boolean(True, variant_level=1)})\n")
                 .arg(ruta, pin);
}

QByteArray getconfig() { return *construirTrama(TramaComando, QStringLiteral("AT^KORVENTIS=GETCONFIG")); }
} // namespace

class TstBluetooth : public QObject
{
    Q_OBJECT

    BluezSimulado bluez;
    QTemporaryDir configuracion;
    std::unique_ptr<Simulador> sim;

    // An adapter with the logger ZNT-0042 in reach; its object path.
    QString conDispositivo()
    {
        bluez.anadirAdaptador();
        return bluez.anadirDispositivo(direccion, QStringLiteral("ZNT-0042"));
    }
    // The logger behind the device connects in this mode to a simulated logger; the
    // connection time becomes 2 s.
    QString conectarEnModo(BLUETOOTH &enlace, const QString &modo)
    {
        escalaEsperas = 0.1;
        const QString ruta = conDispositivo();
        sim = std::make_unique<Simulador>();
        sim->conDispositivo([](DispositivoSimulado &d) { d.logueado = true; });
        sim->setConfiguracion(QStringLiteral("GPRS_apn:demo\r\n"));
        sim->iniciarEnHilo();
        [&] { QVERIFY(bluez.fijarConexion(ruta, modo, sim->rutaDispositivo())); }();
        enlace.setDeviceBluetooth(QBluetoothAddress(direccion), QStringLiteral("ZNT-0042"));
        return ruta;
    }
    static QStringList lineas(FBluetooth &d)
    {
        QStringList r;
        auto *lista = d.findChild<QListWidget *>(QStringLiteral("LDevices"));
        for (int i = 0; i < lista->count(); ++i)
            r.append(lista->item(i)->text());
        return r;
    }
    static QPushButton *boton(FBluetooth &d, int i)
    {
        return d.findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_%1").arg(i));
    }
    int busquedas() { return int(bluez.llamadas(QStringLiteral("/org/bluez/hci0"), QStringLiteral("StartDiscovery")).size()); }

private slots:
    void initTestCase()
    {
        QVERIFY(configuracion.isValid());
        qputenv("XDG_CONFIG_HOME", configuracion.path().toUtf8());
        QVERIFY2(bluez.iniciarBus(), "dbus-daemon did not start");
    }
    void init()
    {
        QVERIFY2(bluez.iniciarBluez(), "the BlueZ stand-in (python3-dbusmock) did not start");
        QFile::remove(Ajustes::rutaFichero());
        escalaEsperas = 0.01;
    }
    void cleanup()
    {
        sim.reset();
        escalaEsperas = 1.0;
    }

    // No adapter, BlueZ gone from the bus, or the adapter off: told at once, nothing listed.
    void sinAdaptador_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<MotivoEnlace>("motivo");
        QTest::newRow("no adapter") << "ninguno" << MotivoEnlace::SinAdaptador;
        QTest::newRow("no BlueZ") << "sinBluez" << MotivoEnlace::SinAdaptador;
        QTest::newRow("adapter off") << "apagado" << MotivoEnlace::AdaptadorApagado;
    }
    void sinAdaptador()
    {
        QFETCH(QString, como);
        QFETCH(MotivoEnlace, motivo);
        if (como == QLatin1String("sinBluez"))
            bluez.pararBluez();
        if (como == QLatin1String("apagado")) {
            conDispositivo();
            QVERIFY(bluez.fijarPropiedad(QStringLiteral("/org/bluez/hci0"), QStringLiteral("org.bluez.Adapter1"),
                                         QStringLiteral("Powered"), false));
        }
        QElapsedTimer reloj;
        reloj.start();
        const ResultadoBusqueda r = buscarDispositivosBluetooth(true);
        QVERIFY(!r.hayAdaptador);
        QVERIFY(r.dispositivos.isEmpty());
        BLUETOOTH enlace;
        enlace.statusComm = true;
        enlace.setDeviceBluetooth(QBluetoothAddress(direccion), QStringLiteral("ZNT-0042"));
        QCOMPARE(enlace.checkBluetoothCommunication(false).motivo, motivo);
        QVERIFY(!enlace.statusComm);
        QCOMPARE(enlace.openComm().motivo, motivo);
        QVERIFY(reloj.elapsed() < 5000);
    }

    // Only names starting with "ZNT-" (as written) heard in this search are listed.
    void filtroZnt()
    {
        bluez.anadirAdaptador();
        const char *nombres[] = {"ZNT-000123", "znt-000124", "My ZNT-000125", "Phone", "ZNT-7"};
        for (int i = 0; i < 5; ++i)
            bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:0%1").arg(i + 1), QLatin1String(nombres[i]));
        QVERIFY(!bluez.anadirDispositivoRecordado(QStringLiteral("00:11:22:33:44:06"), QStringLiteral("ZNT-000126")).isEmpty());
        const ResultadoBusqueda r = buscarDispositivosBluetooth(true);
        QVERIFY(r.hayAdaptador);
        QStringList listadas;
        for (const QBluetoothDeviceInfo &d : r.dispositivos)
            if (esDispositivoZnt(d))
                listadas.append(lineaDispositivo(d));
        listadas.sort();
        QCOMPARE(listadas, (QStringList{"ZNT-000123   00:11:22:33:44:01", "ZNT-7   00:11:22:33:44:05"}));
    }

    // An unpaired device is paired first, with the PIN from the settings, through an agent
    // registered for the pairing only and answering for that device alone; then the
    // connection fails (no serial port behind this device), clearly and at once. A device
    // that refuses: no connection is tried.
    void emparejamiento_data()
    {
        QTest::addColumn<QString>("pinAjustes");  // empty: never set, the default
        QTest::addColumn<QString>("pinDispositivo");
        QTest::addColumn<bool>("otraAntes");      // the stand-in asks about another device first
        QTest::addColumn<MotivoEnlace>("motivo");
        QTest::newRow("default PIN") << QString() << "5831" << false << MotivoEnlace::ConexionFallida;
        QTest::newRow("PIN set by the user") << "2468" << "2468" << false << MotivoEnlace::ConexionFallida;
        QTest::newRow("only for its device") << QString() << "5831" << true << MotivoEnlace::ConexionFallida;
        QTest::newRow("wrong PIN") << "1111" << "5831" << false << MotivoEnlace::EmparejamientoRechazado;
        QTest::newRow("refused") << QString() << "" << false << MotivoEnlace::EmparejamientoRechazado;
    }
    void emparejamiento()
    {
        QFETCH(QString, pinAjustes);
        QFETCH(QString, pinDispositivo);
        QFETCH(bool, otraAntes);
        QFETCH(MotivoEnlace, motivo);
        if (!pinAjustes.isEmpty())
            QVERIFY(Ajustes::setPinBluetooth(pinAjustes));
        const QString ruta = conDispositivo();
        const QString codigo = pinDispositivo.isEmpty()
                                   ? QStringLiteral("raise dbus.exceptions.DBusException('refused', "
                                                    "name='org.bluez.Error.AuthenticationRejected')")
                                   : pairConPin(ruta, pinDispositivo,
                                                otraAntes ? BluezSimulado::rutaDispositivo(QStringLiteral("AA:BB:CC:00:00:43"))
                                                          : QString());
        QVERIFY(bluez.cambiarMetodo(ruta, device1, QStringLiteral("Pair"), QString(), QString(), codigo));

        BLUETOOTH enlace;
        enlace.statusComm = true;
        enlace.setDeviceBluetooth(QBluetoothAddress(direccion), QStringLiteral("ZNT-0042"));
        QElapsedTimer reloj;
        reloj.start();
        const CausaEnlace m = enlace.checkBluetoothCommunication(false);
        QVERIFY(reloj.elapsed() < 10000);
        QCOMPARE(m.motivo, motivo);
        QCOMPARE(m.dispositivo, direccion);
        QVERIFY(!enlace.statusComm);
        const bool empareja = motivo == MotivoEnlace::ConexionFallida;
        QCOMPARE(bluez.propiedad(ruta, device1, QStringLiteral("Paired")).toBool(), empareja);
        const QList<QVariantList> altas = bluez.llamadas(raiz, QStringLiteral("RegisterAgent"));
        QCOMPARE(altas.size(), 1);
        QCOMPARE(altas.first(), (QVariantList{QStringLiteral("/es/znt/configurator/agente"), QStringLiteral("KeyboardDisplay")}));
        QCOMPARE(bluez.llamadas(raiz, QStringLiteral("UnregisterAgent")).size(), 1);
        if (!empareja)  // an exchange pairs first too, and fails the same way
            QCOMPARE(enlace.sendData(QByteArray("x")).motivo.motivo, MotivoEnlace::EmparejamientoRechazado);
        // The settings file holds the PIN: the owner's alone.
        if (!pinDispositivo.isEmpty())
            QCOMPARE(QFileInfo(Ajustes::rutaFichero()).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // BlueZ's errors, old (the system's text) and new (codes), and the bus's own time-out.
    void motivos()
    {
        const QString fallo = QStringLiteral("org.bluez.Error.Failed");
        using M = MotivoEnlace;
        const struct
        {
            QString nombre;
            const char *mensaje;
            MotivoEnlace motivo;
        } casos[] = {
            {fallo, "Host is down", M::Inalcanzable},
            {fallo, "br-connection-page-timeout", M::Inalcanzable},
            {fallo, "No route to host", M::Inalcanzable},
            {fallo, "Connection refused", M::ConexionRechazada},
            {fallo, "br-connection-refused", M::ConexionRechazada},
            {fallo, "br-connection-key-missing", M::ConexionRechazada},
            {"org.bluez.Error.AuthenticationFailed", "Authentication Failed", M::ConexionRechazada},
            {"org.bluez.Error.AuthenticationRejected", "", M::ConexionRechazada},
            {fallo, "Connection timed out", M::ConexionAgotada},
            {"org.freedesktop.DBus.Error.NoReply", "Did not receive a reply", M::ConexionAgotada},
            {"org.bluez.Error.NotAvailable", "br-connection-profile-unavailable", M::ConexionFallida},
            {"org.bluez.Error.InProgress", "In Progress", M::ConexionFallida},
            {"org.freedesktop.DBus.Error.UnknownMethod", "", M::ConexionFallida},
        };
        for (const auto &c : casos)
            QVERIFY2(motivoConexionBluez(c.nombre, QLatin1String(c.mensaje)) == c.motivo, c.mensaje);
    }

    // The connection: registered as the serial port's client, the socket BlueZ handed over
    // carries the exchanges, and closing leaves the profile manager and the logger's end.
    void conexion()
    {
        BLUETOOTH enlace;
        const QString ruta = conectarEnModo(enlace, QStringLiteral("normal"));
        QCOMPARE(enlace.checkBluetoothCommunication(false).motivo, MotivoEnlace::Ninguno);
        QVERIFY(enlace.statusComm);
        QVERIFY(enlace.conectado());
        const QList<QVariantList> altas = bluez.llamadas(raiz, QStringLiteral("RegisterProfile"));
        QCOMPARE(altas.size(), 1);
        const QString perfil = altas.first().value(0).toString();
        QVERIFY(perfil.startsWith(QStringLiteral("/es/znt/configurator/perfil")));
        QCOMPARE(altas.first().value(1).toString(), ConexionPerfil::uuidSerie);
        QCOMPARE(qdbus_cast<QVariantMap>(altas.first().value(2)).value(QStringLiteral("Role")).toString(),
                 QStringLiteral("client"));
        QCOMPARE(bluez.llamadas(ruta, QStringLiteral("ConnectProfile")), QList<QVariantList>{QVariantList{ConexionPerfil::uuidSerie}});
        for (int i = 0; i < 2; ++i) {
            enlace.setTimeout(2000);
            const RespuestaEnlace r = enlace.sendData(getconfig());
            QCOMPARE(r.motivo.motivo, MotivoEnlace::Ninguno);
            QVERIFY2(interpretarTrama(r.bytes).datos.contains("GPRS_apn:demo"), r.bytes.left(60).constData());
        }
        QCOMPARE(sim->peticionesRecibidas(), 2);
        enlace.closeComm();
        QVERIFY(!enlace.conectado());
        QTRY_COMPARE(bluez.llamadas(raiz, QStringLiteral("UnregisterProfile")), QList<QVariantList>{QVariantList{perfil}});
        // Opening again connects again, under a new registration.
        QCOMPARE(enlace.openComm().motivo, MotivoEnlace::Ninguno);
        QCOMPARE(bluez.llamadas(ruta, QStringLiteral("ConnectProfile")).size(), 2);
        QVERIFY(bluez.llamadas(raiz, QStringLiteral("RegisterProfile")).last().value(0) != perfil);
    }

    // Each way the connection fails has its own reason, the device's address with it, and the
    // profile is left again; a connection that drops half-way through an answer is a lost link.
    void fallos_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<MotivoEnlace>("motivo");
        QTest::addColumn<bool>("agotada");  // it must wait the connection time before giving up
        QTest::newRow("off or out of reach") << "host-down" << MotivoEnlace::Inalcanzable << false;
        QTest::newRow("refused") << "refused" << MotivoEnlace::ConexionRechazada << false;
        QTest::newRow("no socket handed over") << "no-new-connection" << MotivoEnlace::ConexionAgotada << true;
        QTest::newRow("no answer") << "no-reply" << MotivoEnlace::ConexionAgotada << true;
        QTest::newRow("dropped half-way") << "drop" << MotivoEnlace::EnlacePerdido << false;
    }
    void fallos()
    {
        QFETCH(QString, modo);
        QFETCH(MotivoEnlace, motivo);
        QFETCH(bool, agotada);
        BLUETOOTH enlace;
        conectarEnModo(enlace, modo);
        const int minimoMs = agotada ? BLUETOOTH::tiempoConexionMs() : 0;
        QElapsedTimer reloj;
        reloj.start();
        if (motivo == MotivoEnlace::EnlacePerdido) {
            QCOMPARE(enlace.checkBluetoothCommunication(false).motivo, MotivoEnlace::Ninguno);
            enlace.setTimeout(2000);
            reloj.restart();
            const RespuestaEnlace r = enlace.sendData(getconfig());
            QCOMPARE(r.motivo.motivo, motivo);
            QVERIFY(r.bytes.isEmpty());
            QVERIFY(reloj.elapsed() < 1500);
            return;
        }
        const CausaEnlace m = enlace.checkBluetoothCommunication(false);
        const qint64 ms = reloj.elapsed();
        QCOMPARE(m.motivo, motivo);
        QCOMPARE(m.dispositivo, direccion);
        QVERIFY(!enlace.statusComm);
        QVERIFY(!enlace.conectado());
        // The bus's own time limit on the call may fire a little before the link's.
        QVERIFY2(ms >= minimoMs * 9 / 10 && ms < minimoMs + 4000, qPrintable(QString::number(ms)));
        QTRY_COMPARE(bluez.llamadas(raiz, QStringLiteral("UnregisterProfile")).size(), 1);
    }

    // A device that refused can be forgotten, so that the next connection pairs again.
    void quitarEmparejamientoOlvidaElDispositivo()
    {
        const QString ruta = conDispositivo();
        QVERIFY(bluez.fijarPropiedad(ruta, device1, QStringLiteral("Paired"), true));
        QVERIFY(!quitarEmparejamiento(QBluetoothAddress(direccion), QBluetoothAddress(QStringLiteral("11:22:33:44:55:66"))));
        QVERIFY(quitarEmparejamiento(QBluetoothAddress(direccion)));
        QCOMPARE(bluez.llamadas(QStringLiteral("/org/bluez/hci0"), QStringLiteral("RemoveDevice")),
                 QList<QVariantList>{QVariantList{ruta}});
        QVERIFY(!buscarDispositivoBluez(QBluetoothAddress(direccion), QBluetoothAddress()).existe());
        QVERIFY(!quitarEmparejamiento(QBluetoothAddress(direccion)));
    }

    // The device list without an adapter: its captions, the message box, an empty list, the
    // buttons usable again; Cancel closes it with no device chosen.
    void listaSinAdaptador()
    {
        BLUETOOTH enlace;
        PromptsGuion prompts;
        FBluetooth d(enlace, prompts);
        QCOMPARE(d.windowTitle(), QStringLiteral("Dispositivos bluetooth"));
        const char *botones[] = {"Seleccionar", "Cancelar", "Buscar"};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(boton(d, i)->text(), QLatin1String(botones[i]));
        d.show();
        QTRY_VERIFY(!prompts.mensajes.isEmpty());  // the first search is over
        QCOMPARE(prompts.mensajes,
                 QStringList{QStringLiteral("No se encuentra ningún dispositivo bluetooth activado en este PC. Por favor, "
                                            "cierre la aplicación, después active el bluetooth en el PC y vuelva a abrir "
                                            "esta aplicación.")});
        QVERIFY(lineas(d).isEmpty());
        QVERIFY(d.findChild<QLabel *>(QStringLiteral("LEstado"))->text().isEmpty());
        for (int i = 0; i < 3; ++i)
            QVERIFY(boton(d, i)->isEnabled());
        d.BAceptarCancelar_Click(1);
        QVERIFY(!d.isVisible());
        QVERIFY(d.cancelado());
        QVERIFY(!enlace.hayDispositivo());
    }

    // Opening searches once; only ZNT- loggers are listed; Select with nothing chosen keeps
    // the dialog; Search runs the full search twice; selecting points the link at the device
    // and tries it (no serial port behind it here).
    void listaYSeleccion()
    {
        bluez.anadirAdaptador();
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:01"), QStringLiteral("ZNT-000123"));
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:02"), QStringLiteral("Phone"));
        BLUETOOTH enlace;
        PromptsGuion prompts;
        FBluetooth d(enlace, prompts);
        d.show();
        QTRY_COMPARE(lineas(d), QStringList{QStringLiteral("ZNT-000123   00:11:22:33:44:01")});
        QCOMPARE(busquedas(), 1);
        d.BAceptarCancelar_Click(0);
        QCOMPARE(prompts.mensajes, QStringList{QStringLiteral("Error. Debe seleccionarse un dispositivo de la lista")});
        QVERIFY(d.isVisible());
        QVERIFY(d.cancelado());
        d.BAceptarCancelar_Click(2);
        QCOMPARE(busquedas(), 3);
        QCOMPARE(lineas(d).size(), 1);
        d.findChild<QListWidget *>(QStringLiteral("LDevices"))->setCurrentRow(0);
        d.BAceptarCancelar_Click(0);
        QVERIFY(!d.isVisible());
        QVERIFY(!d.cancelado());
        QCOMPARE(d.comprobacion().motivo, MotivoEnlace::ConexionFallida);
        QCOMPARE(enlace.getNameAndMacRemote(), QStringLiteral("ZNT-000123   00:11:22:33:44:01"));
        QVERIFY(!enlace.statusComm);
    }
};

ZNT_PRUEBA(TstBluetooth)
#include "tst_bluetooth.moc"
