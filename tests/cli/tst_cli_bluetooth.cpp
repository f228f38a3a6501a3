// znt-cli over Bluetooth: BlueZ stood in on a private bus, the simulated logger behind it.
#include "Simulador.h"
#include "protocol/Mensajes.h"
#include "support/BluezSimulado.h"
#include "support/Demo.h"
#include "support/Ficheros.h"
#include "support/Programa.h"
#include "support/Pruebas.h"
#include "support/TablaTsv.h"

#include <QtTest>

#include <sys/stat.h>

// The logger's address in every registrador call; porBluetooth always targets it.
const QString direccion = QStringLiteral("00:11:22:33:44:01");
// Interface whose Paired property emparejado reads and pin sets.
const QString dispositivo = QStringLiteral("org.bluez.Device1");

class TstCliBluetooth : public QObject
{
    Q_OBJECT
    BluezSimulado bluez;
    // Serves as XDG_CONFIG_HOME for each run and as a place for the files the cases write.
    QTemporaryDir configuracion;
    // Made only when registrador gets a mode; cleanup drops it after each case.
    std::unique_ptr<Simulador> sim;
    QString radio;  // the adapter's path

    // The logger's device, joined to a simulated logger when a mode of connecting is given.
    QString registrador(const QString &modo = QString())
    {
        // Each call adds a new adapter, and radio keeps the latest, which adaptadorApagado powers
        // off.
        radio = bluez.anadirAdaptador();
        const QString ruta = bluez.anadirDispositivo(direccion, QStringLiteral("ZNT-000123"));
        if (modo.isEmpty())
            return ruta;
        // The simulated logger starts with the demo configuration and one file, a.csv, which the
        // import case expects back byte for byte.
        sim = std::make_unique<Simulador>();
        sim->setConfiguracion(configuracionDemo());
        sim->conDispositivo([](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("a.csv"), "1;2\r\n"); });
        sim->iniciarEnHilo();
        // An empty path when the connection cannot be tied to the simulator, so the caller's
        // isEmpty check fails.
        return bluez.fijarConexion(ruta, modo, sim->rutaDispositivo()) ? ruta : QString();
    }
    QProcessEnvironment entorno(const QString &password = QString()) const
    {
        QProcessEnvironment e = bluez.entorno();
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), configuracion.path());
        // Removed so an inherited PIN never reaches a run; only pin sets it, on its own copy.
        e.remove(QStringLiteral("ZNT_BT_PIN"));
        if (!password.isEmpty())
            e.insert(QStringLiteral("ZNT_PASSWORD"), password);
        return e;
    }
    Salida porBluetooth(const QStringList &args, const QProcessEnvironment &e)
    {
        return ejecutar(QStringList{QStringLiteral("--bluetooth"), direccion} + args, e);
    }
    bool emparejado(const QString &ruta) { return bluez.propiedad(ruta, dispositivo, QStringLiteral("Paired")).toBool(); }

private slots:
    void initTestCase() { QVERIFY2(configuracion.isValid() && bluez.iniciarBus(), "dbus-daemon did not start"); }
    void init() { QVERIFY2(bluez.iniciarBluez(), "the BlueZ stand-in did not start"); }
    void cleanup() { sim.reset(); }

    // Each run connects through BlueZ anew: login (pairing), reading, writing and importing files.
    void operacionesPorBluetooth()
    {
        const QString ruta = registrador(QStringLiteral("normal"));
        QVERIFY(!ruta.isEmpty());
        // Only this run gives a password; afterwards the simulator must be logged in and the
        // device paired.
        Salida s = porBluetooth({"login"}, entorno(QStringLiteral("1234")));
        QVERIFY2(s.codigo == 0, qPrintable(s.err));
        QVERIFY(sim->logueado() && emparejado(ruta));
        s = porBluetooth({"get-config"}, entorno());
        QCOMPARE(s.codigo, 0);
        QVERIFY(s.out.contains("GPRS_apn:internet.demo"));
        // The ñ in the value checks that a non-ASCII value arrives intact.
        const QString n = escribirFichero(configuracion.filePath("n.txt"), "ZNT_TPServer:ntp.año.es\n");
        s = porBluetooth({"set-config", n}, entorno());
        QVERIFY2(s.codigo == 0, qPrintable(s.err));
        QCOMPARE(sim->valor(QStringLiteral("ZNT_TPServer")), QStringLiteral("ntp.año.es"));
        const QString dir = configuracion.filePath(QStringLiteral("import"));
        s = porBluetooth({"files", "import", "--dir", dir}, entorno());
        QVERIFY2(s.codigo == 0, qPrintable(s.err));
        QCOMPARE(bytesDeFichero(dir + QStringLiteral("/a.csv")), QByteArray("1;2\r\n"));
        // Waits until every RegisterProfile call on /org/bluez has a matching UnregisterProfile.
        QTRY_COMPARE(bluez.llamadas(QStringLiteral("/org/bluez"), QStringLiteral("UnregisterProfile")).size(),
                     bluez.llamadas(QStringLiteral("/org/bluez"), QStringLiteral("RegisterProfile")).size());
    }

    // Each way the connection fails has its own message; a refusal also says how to pair again.
    void fallosDeConexion_data() { filasBytesTsv("cli/fallos-bluetooth.tsv"); }
    void fallosDeConexion()
    {
        const QString modo = textosTsv().at(0);
        // "host-down" maps to Inalcanzable, "refused" to ConexionRechazada, and any other mode to
        // EnlacePerdido; the mode also goes to fijarConexion unchanged.
        const MotivoEnlace motivo = modo == QLatin1String("host-down") ? MotivoEnlace::Inalcanzable
                                    : modo == QLatin1String("refused") ? MotivoEnlace::ConexionRechazada
                                                                       : MotivoEnlace::EnlacePerdido;
        const QString consejo = textosTsv().at(1);
        QVERIFY(!registrador(modo).isEmpty());
        const Salida s = porBluetooth({"login"}, entorno(QStringLiteral("1234")));
        QCOMPARE(s.codigo, 4);
        // The expected text comes from mensajeEnlace itself, so the wording is checked against the
        // code rather than a copy.
        QVERIFY2(s.err.contains(mensajeEnlace(CausaEnlace(motivo, direccion, QString()))), qPrintable(s.err));
        QVERIFY2(s.err.contains(consejo), qPrintable(s.err));
    }

    // bt-scan lists the loggers in reach, name and address; with no adapter it fails as a link.
    void btScan()
    {
        // No adapter has been added yet in this case, so the scan fails with code 4 and prints
        // nothing on stdout.
        Salida s = ejecutar({"bt-scan", "--quick"}, entorno());
        QCOMPARE(s.codigo, 4);
        QVERIFY(s.out.isEmpty());
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("No se encuentra ningún dispositivo bluetooth activado en este PC."));
        // Without a mode this adds the adapter and ZNT-000123 but no simulator.
        registrador();
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:02"), QStringLiteral("Phone"));
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:03"), QStringLiteral("ZNT-000124"));
        s = ejecutar({"bt-scan", "--quick"}, entorno());
        QCOMPARE(s.codigo, 0);
        QStringList lineas = s.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lineas.sort();
        // Phone is left out of the list; lines are sorted, so scan order does not matter.
        QCOMPARE(lineas, (QStringList{"ZNT-000123   00:11:22:33:44:01", "ZNT-000124   00:11:22:33:44:03"}));
    }

    // A PIN refused says why before pairing (a FIFO never blocks); an agent only when not paired.
    void pin_data() { filasBytesTsv("cli/pin-bluetooth.tsv"); }
    void pin()
    {
        // Fields: 0 the PIN file's kind (fifo, folder, ~ for none, missing, or a file holding the
        // row's first bytes), 1 ZNT_BT_PIN or ~, 2 "1" when already paired, 3 the verb, 4 the exit
        // code, 5 an expected stderr line with %1 for the file.
        const QStringList c = textosTsv();
        const QString ruta = registrador();
        if (c.at(2) == QLatin1String("1"))
            QVERIFY(bluez.fijarPropiedad(ruta, dispositivo, QStringLiteral("Paired"), true));
        QTemporaryDir dir;
        const QString pin = dir.filePath(QStringLiteral("pin"));
        const int codigo = c.at(4).toInt();
        // Rows expecting a usage error run in English.
        QStringList args = codigo == 64 ? QStringList{"--english"} : QStringList();
        if (c.at(0) == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(pin).constData(), 0600), 0);
        else if (c.at(0) == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pin")));
        else if (c.at(0) != QLatin1String("~") && c.at(0) != QLatin1String("missing"))
            escribirFichero(pin, bytesTsv().at(0));
        if (c.at(0) != QLatin1String("~"))
            args << "--bt-pin-file" << pin;
        QProcessEnvironment e = entorno();
        if (c.at(1) != QLatin1String("~"))
            e.insert(QStringLiteral("ZNT_BT_PIN"), c.at(1));
        QElapsedTimer reloj;
        reloj.start();
        const Salida s = ejecutar(QStringList{"--bluetooth", direccion} + args + c.at(3).split(' '), e);
        // A run left waiting on the FIFO would pass this 20-second limit.
        QVERIFY2(reloj.elapsed() < 20000, qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(s.codigo, codigo);
        QVERIFY2(s.err.split(QLatin1Char('\n')).contains(QString(c.at(5)).replace("%1", pin)), qPrintable(s.err));
        // Only a usage error leaves the device unpaired; a device already paired stays so.
        QCOMPARE(emparejado(ruta), codigo != 64);
        if (codigo != 64)
            QCOMPARE(bluez.llamadas(QStringLiteral("/org/bluez"), QStringLiteral("RegisterAgent")).isEmpty(),
                     c.at(2) == QLatin1String("1"));
    }

    void adaptadorApagado()
    {
        registrador();
        QVERIFY(bluez.fijarPropiedad(radio, QStringLiteral("org.bluez.Adapter1"),
                                     QStringLiteral("Powered"), false));
        const Salida s = porBluetooth({"--english", "status"}, entorno());
        // Any failing code except 64: the switched-off radio is not a usage error.
        QVERIFY(s.codigo != 0 && s.codigo != 64);
        QVERIFY2(s.err.contains("The bluetooth of this computer is switched off. Switch it on and try again."),
                 qPrintable(s.err));
    }
};

ZNT_PRUEBA(TstCliBluetooth)
#include "tst_cli_bluetooth.moc"
