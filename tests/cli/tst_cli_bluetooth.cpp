// znt-cli over Bluetooth, run as a program against BlueZ stood in on a private bus, with the
// simulated logger behind the device.
#include "Simulador.h"
#include "protocol/Mensajes.h"
#include "support/BluezSimulado.h"
#include "support/Demo.h"
#include "support/Ficheros.h"
#include "support/Programa.h"

#include <QFile>
#include "support/Pruebas.h"

#include <QtTest>

#include <sys/stat.h>
Q_DECLARE_METATYPE(MotivoEnlace)

class TstCliBluetooth : public QObject
{
    Q_OBJECT

    BluezSimulado bluez;
    QTemporaryDir configuracion;
    std::unique_ptr<Simulador> sim;
    const QString direccion = QStringLiteral("00:11:22:33:44:01");

    // The logger's device joined to the simulated logger, connecting as the mode says.
    QString registradorUnido(const QString &modo)
    {
        bluez.anadirAdaptador();
        const QString ruta = bluez.anadirDispositivo(direccion, QStringLiteral("ZNT-000123"));
        sim = std::make_unique<Simulador>();
        sim->setConfiguracion(configuracionDemo());
        sim->conDispositivo([](DispositivoSimulado &d) { d.ficheros.anadir(QStringLiteral("a.csv"), QByteArray("1;2\r\n")); });
        sim->iniciarEnHilo();
        if (!bluez.fijarConexion(ruta, modo, sim->rutaDispositivo()))
            return QString();
        return ruta;
    }
    Salida porBluetooth(const QStringList &args, const QString &password = QString())
    {
        QProcessEnvironment e = entorno();
        if (!password.isEmpty())
            e.insert(QStringLiteral("ZNT_PASSWORD"), password);
        return ejecutar(QStringList{QStringLiteral("--bluetooth"), direccion} + args, e);
    }

    QProcessEnvironment entorno() const
    {
        QProcessEnvironment e = bluez.entorno();
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), configuracion.path());
        e.remove(QStringLiteral("ZNT_BT_PIN"));
        return e;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(configuracion.isValid());
        QVERIFY2(bluez.iniciarBus(), "dbus-daemon did not start");
    }
    void init() { QVERIFY2(bluez.iniciarBluez(), "the BlueZ stand-in did not start"); }
    void cleanup() { sim.reset(); }

    // Each run connects through BlueZ anew: login, reading, writing and importing files.
    void operacionesPorBluetooth()
    {
        const QString ruta = registradorUnido(QStringLiteral("normal"));
        QVERIFY(!ruta.isEmpty());
        Salida s = porBluetooth({QStringLiteral("login")}, QStringLiteral("1234"));
        QVERIFY2(s.codigo == 0, qPrintable(s.err));
        QVERIFY(sim->logueado());
        QVERIFY(bluez.propiedad(ruta, QStringLiteral("org.bluez.Device1"), QStringLiteral("Paired")).toBool());

        s = porBluetooth({QStringLiteral("get-config")});
        QCOMPARE(s.codigo, 0);
        QVERIFY(s.out.contains(QStringLiteral("GPRS_apn:internet.demo")));

        QByteArray texto = bytesConfiguracionDemo();
        texto.replace("ZNT_TPServer:pool.ntp.org", "ZNT_TPServer:ntp.año.es");
        s = porBluetooth({QStringLiteral("set-config"), escribirFichero(configuracion.filePath(QStringLiteral("n.txt")), texto)});
        QVERIFY2(s.codigo == 0, qPrintable(s.err));
        QCOMPARE(sim->valor(QStringLiteral("ZNT_TPServer")), QStringLiteral("ntp.año.es"));

        const QString dir = configuracion.filePath(QStringLiteral("import"));
        s = porBluetooth({QStringLiteral("files"), QStringLiteral("import"), QStringLiteral("--dir"), dir});
        QVERIFY2(s.codigo == 0, qPrintable(s.err));
        QFile a(dir + QStringLiteral("/a.csv"));
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), QByteArray("1;2\r\n"));
        QTRY_COMPARE(bluez.llamadas(QStringLiteral("/org/bluez"), QStringLiteral("UnregisterProfile")).size(),
                     bluez.llamadas(QStringLiteral("/org/bluez"), QStringLiteral("RegisterProfile")).size());
    }

    // Each way the connection fails has its own message; a refusal also says how to pair again.
    void fallosDeConexion_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<MotivoEnlace>("motivo");
        QTest::addColumn<QString>("consejo");
        QTest::newRow("off or out of reach") << "host-down" << MotivoEnlace::Inalcanzable << QString();
        QTest::newRow("refused") << "refused" << MotivoEnlace::ConexionRechazada
                                 << "quite el emparejamiento (bluetoothctl remove 00:11:22:33:44:01) y vuelva a "
                                    "emparejar: znt-cli --bluetooth 00:11:22:33:44:01 login";
        QTest::newRow("dropped") << "drop" << MotivoEnlace::EnlacePerdido << QString();
    }
    void fallosDeConexion()
    {
        QFETCH(QString, modo);
        QFETCH(MotivoEnlace, motivo);
        QFETCH(QString, consejo);
        QVERIFY(!registradorUnido(modo).isEmpty());
        const Salida s = porBluetooth({QStringLiteral("login")}, QStringLiteral("1234"));
        QCOMPARE(s.codigo, 4);
        QVERIFY2(s.err.contains(mensajeEnlace(CausaEnlace(motivo, direccion, QString()))), qPrintable(s.err));
        QVERIFY2(s.err.contains(consejo), qPrintable(s.err));
    }

    void btScanSinAdaptador()
    {
        const Salida s = ejecutar({QStringLiteral("bt-scan"), QStringLiteral("--quick")}, entorno());
        QCOMPARE(s.codigo, 4);  // the link's failure, as from every verb
        QVERIFY(s.out.isEmpty());
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("No se encuentra ningún dispositivo bluetooth activado en este PC."));
    }

    void btScan()
    {
        bluez.anadirAdaptador();
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:01"), QStringLiteral("ZNT-000123"));
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:02"), QStringLiteral("Phone"));
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:03"), QStringLiteral("ZNT-000124"));
        const Salida s = ejecutar({QStringLiteral("bt-scan"), QStringLiteral("--quick")}, entorno());
        QCOMPARE(s.codigo, 0);
        QStringList lineas = s.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lineas.sort();
        QCOMPARE(lineas, (QStringList{QStringLiteral("ZNT-000123   00:11:22:33:44:01"),
                                      QStringLiteral("ZNT-000124   00:11:22:33:44:03")}));
    }

    // A PIN file that is not a regular file, or a PIN BlueZ could not use, is refused before
    // anything is tried, saying why; a FIFO never holds the run up.
    void pinRechazado_data()
    {
        QTest::addColumn<QString>("fichero");   // "fifo", "folder", "missing", or the file's content
        QTest::addColumn<QString>("variable");  // ZNT_BT_PIN, when there is no file
        QTest::addColumn<QString>("motivo");    // a line of stderr; %1: the file
        const QString demasiado = QStringLiteral("znt-cli: the Bluetooth PIN in %1 must be 1 to 16 characters long "
                                                 "(16 bytes in UTF-8; blanks around it do not count)");
        QTest::newRow("FIFO") << "fifo" << QString() << "znt-cli: cannot read %1 (--bt-pin-file): not a regular file";
        QTest::newRow("folder") << "folder" << QString() << "znt-cli: cannot read %1 (--bt-pin-file): not a regular file";
        QTest::newRow("missing") << "missing" << QString()
                                 << "znt-cli: cannot read %1 (--bt-pin-file): No such file or directory";
        QTest::newRow("empty file") << "\n" << QString() << demasiado.arg("--bt-pin-file");
        QTest::newRow("blanks only") << " \t \n" << QString() << demasiado.arg("--bt-pin-file");
        QTest::newRow("17 characters") << "12345678901234567\n" << QString() << demasiado.arg("--bt-pin-file");
        QTest::newRow("16 characters, 17 bytes") << "ñ234567890123456" << QString() << demasiado.arg("--bt-pin-file");
        QTest::newRow("17 characters in ZNT_BT_PIN") << QString() << "12345678901234567" << demasiado.arg("ZNT_BT_PIN");
    }
    void pinRechazado()
    {
        QFETCH(QString, fichero);
        QFETCH(QString, variable);
        QFETCH(QString, motivo);
        bluez.anadirAdaptador();
        const QString ruta = bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:01"), QStringLiteral("ZNT-000123"));
        QTemporaryDir dir;
        const QString pin = dir.filePath(QStringLiteral("pin"));
        if (fichero == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(pin).constData(), 0600), 0);
        else if (fichero == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("pin")));
        else if (!fichero.isNull() && fichero != QLatin1String("missing")) {
            QFile f(pin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(fichero.toUtf8());
        }
        QProcessEnvironment e = entorno();
        QStringList args{QStringLiteral("--english"), QStringLiteral("--bluetooth"), QStringLiteral("00:11:22:33:44:01")};
        if (fichero.isNull())
            e.insert(QStringLiteral("ZNT_BT_PIN"), variable);
        else
            args << QStringLiteral("--bt-pin-file") << pin;
        QElapsedTimer reloj;
        reloj.start();
        const Salida s = ejecutar(args + QStringList{QStringLiteral("status")}, e);
        QVERIFY2(reloj.elapsed() < 20000, qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(s.codigo, 64);
        QVERIFY2(s.err.split(QLatin1Char('\n')).contains(motivo.replace(QLatin1String("%1"), pin)), qPrintable(s.err));
        QVERIFY(!bluez.propiedad(ruta, QStringLiteral("org.bluez.Device1"), QStringLiteral("Paired")).toBool());
    }

    // A PIN is taken without the blanks around it; an empty ZNT_BT_PIN is no PIN, and a logger
    // already paired needs none: the run goes on to the connection (which fails here).
    void pinAceptado_data()
    {
        QTest::addColumn<QString>("fichero");   // the PIN file's content; none: no file
        QTest::addColumn<QString>("variable");  // ZNT_BT_PIN; none: unset
        QTest::addColumn<bool>("emparejado");   // the logger is paired already
        QTest::newRow("16 characters with blanks around") << "  1234567890123456 \r\n" << QString() << false;
        QTest::newRow("empty ZNT_BT_PIN, paired logger") << QString() << "" << true;
        QTest::newRow("blank ZNT_BT_PIN, unpaired logger: the setting's PIN") << QString() << "  " << false;
    }
    void pinAceptado()
    {
        QFETCH(QString, fichero);
        QFETCH(QString, variable);
        QFETCH(bool, emparejado);
        bluez.anadirAdaptador();
        const QString ruta = bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:01"), QStringLiteral("ZNT-000123"));
        if (emparejado)
            QVERIFY(bluez.fijarPropiedad(ruta, QStringLiteral("org.bluez.Device1"), QStringLiteral("Paired"), true));
        QTemporaryDir dir;
        QStringList args{QStringLiteral("--bluetooth"), QStringLiteral("00:11:22:33:44:01")};
        if (!fichero.isNull()) {
            QFile f(dir.filePath(QStringLiteral("pin")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(fichero.toUtf8());
            args << QStringLiteral("--bt-pin-file") << f.fileName();
        }
        QProcessEnvironment e = entorno();
        if (!variable.isNull())
            e.insert(QStringLiteral("ZNT_BT_PIN"), variable);
        const Salida s = ejecutar(args + QStringList{QStringLiteral("status")}, e);
        QCOMPARE(s.codigo, 4);
        QVERIFY2(s.err.contains(QStringLiteral("No se ha podido conectar con el dispositivo bluetooth 00:11:22:33:44:01.")),
                 qPrintable(s.err));
        QVERIFY(bluez.propiedad(ruta, QStringLiteral("org.bluez.Device1"), QStringLiteral("Paired")).toBool());
        // Pairing asks for an agent; a paired logger needs none.
        QCOMPARE(bluez.llamadas(QStringLiteral("/org/bluez"), QStringLiteral("RegisterAgent")).isEmpty(), emparejado);
    }

    // Every verb runs over Bluetooth: an unpaired device is paired, then the connection
    // fails (no serial port behind the device) with its own message, and nothing hangs.
    void verbosPorBluetooth_data()
    {
        QTest::addColumn<QStringList>("verbo");
        QTest::newRow("get-config") << QStringList{"get-config"};
        QTest::newRow("status") << QStringList{"status"};
        QTest::newRow("exchange") << QStringList{"exchange", "AT^KORVENTIS=GETCONFIG"};
    }
    void verbosPorBluetooth()
    {
        QFETCH(QStringList, verbo);
        bluez.anadirAdaptador();
        const QString ruta = bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:01"), QStringLiteral("ZNT-000123"));
        const Salida s = ejecutar(QStringList{QStringLiteral("--bluetooth"), QStringLiteral("00:11:22:33:44:01")} + verbo,
                                  entorno());
        QVERIFY(s.codigo != 0 && s.codigo != 64);
        QVERIFY2(s.err.contains(QStringLiteral("No se ha podido conectar con el dispositivo bluetooth 00:11:22:33:44:01.")),
                 qPrintable(s.err));
        QVERIFY(bluez.propiedad(ruta, QStringLiteral("org.bluez.Device1"), QStringLiteral("Paired")).toBool());
    }

    void adaptadorApagado()
    {
        const QString radio = bluez.anadirAdaptador();
        bluez.anadirDispositivo(QStringLiteral("00:11:22:33:44:01"), QStringLiteral("ZNT-000123"));
        QVERIFY(bluez.fijarPropiedad(radio, QStringLiteral("org.bluez.Adapter1"), QStringLiteral("Powered"), false));
        const Salida s = ejecutar({QStringLiteral("--english"), QStringLiteral("--bluetooth"), QStringLiteral("00:11:22:33:44:01"),
                                   QStringLiteral("status")},
                                  entorno());
        QVERIFY(s.codigo != 0 && s.codigo != 64);
        QVERIFY2(s.err.contains(QStringLiteral("The bluetooth of this computer is switched off. Switch it on and try again.")),
                 qPrintable(s.err));
    }
};

ZNT_PRUEBA(TstCliBluetooth)
#include "tst_cli_bluetooth.moc"
