// znt-cli --json, read back by another JSON reader (Python's): one document on stdout for every
// verb that prints data, with the outcome, numbers as numbers, times with their offset and
// secrets masked.
#include "Simulador.h"
#include "support/Demo.h"
#include "support/Programa.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include "support/Pruebas.h"

#include <QtTest>

namespace {
// A fixed interpreter path, and initTestCase skips the whole class when it is absent.
const QString python = QStringLiteral("/usr/bin/python3");

// Each expression evaluated by Python on the document d, printed as JSON; an error text when
// the document does not parse.
QStringList leerConPython(const QString &documento, const QStringList &expresiones)
{
    // Builds a script that reads the document from stdin and prints one json.dumps line for each
    // expression, so the result lines up with the expressions; if Python exits non-zero, its
    // stderr comes back as a single entry and the comparison fails showing it.
    QProcess p;
    QString guion = QStringLiteral("import json, sys\nd = json.loads(sys.stdin.read())\n");
    for (const QString &e : expresiones)
        guion += QStringLiteral("print(json.dumps(%1, ensure_ascii=False))\n").arg(e);
    p.start(python, {QStringLiteral("-c"), guion});
    p.write(documento.toUtf8());
    // Python reads stdin to end of file, so the write channel must be closed or the read never
    // returns.
    p.closeWriteChannel();
    p.waitForFinished(30000);
    if (p.exitCode() != 0)
        return {QString::fromUtf8(p.readAllStandardError())};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
}
} // namespace

// Runs znt-cli --json against a fresh simulated logger for each row and checks chosen fields of
// stdout through Python.
class TstCliJson : public QObject
{
    Q_OBJECT
    std::unique_ptr<Simulador> sim;
    // The simulated device's path, set again by init() for each row.
    QString puerto;
    // Lives as long as the test object, so files written in one row are still there in the next.
    QTemporaryDir dir;

    // Writes the bytes under the temporary folder and returns the full path; the QFile destructor
    // closes the file before the path is used.
    QString fichero(const QString &nombre, const QByteArray &contenido)
    {
        QFile f(dir.filePath(nombre));
        f.open(QIODevice::WriteOnly);
        f.write(contenido);
        return f.fileName();
    }

private slots:
    void initTestCase()
    {
        if (!QFileInfo::exists(python))
            QSKIP("no /usr/bin/python3 to read the documents with");
    }
    // Each row gets a new simulator with the power-up shortened from 5 to 1 second and the
    // demo-files folder loaded, which is where the two names expected by "files list" come from.
    void init()
    {
        QString texto = configuracionDemo();
        texto.replace(QLatin1String("SENSOR_secondsDAC3:5"), QLatin1String("SENSOR_secondsDAC3:1"));
        sim = std::make_unique<Simulador>();
        sim->setConfiguracion(texto);
        const QString ficheros = QFileInfo(QStringLiteral(ZNT_DEMO_CONFIG)).dir().filePath(QStringLiteral("demo-files"));
        QVERIFY(sim->conDispositivo([&](DispositivoSimulado &d) { return d.ficheros.cargarCarpeta(ficheros); }));
        // The simulator must run in its own thread before its device path is read.
        sim->iniciarEnHilo();
        puerto = sim->rutaDispositivo();
    }
    // Destroying the simulator resets the login state, so "get-config before login" does not
    // inherit another row's login.
    void cleanup() { sim.reset(); }

    void documento_data()
    {
        QTest::addColumn<QStringList>("args");     // %1: the port, %2: a configuration text, %3: a bad one, %4: a .znt
        QTest::addColumn<bool>("login");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("expresiones");
        QTest::addColumn<QStringList>("valores");
        // The battery is a number (3.612) where the window shows "3,6", and local time carries
        // +01:00 because TZ is Europe/Madrid in December.
        QTest::newRow("status") << QStringList{"--port", "%1", "status"} << true << 0
            << QStringList{"d['outcome']", "d['status']['coverage']", "d['status']['battery_volts']",
                           "d['status']['distance_m']", "d['status']['time_utc']", "d['status']['time_local']",
                           "d['status']['registered']", "d['status']['transmissions']", "'reason' in d"}
            << QStringList{"\"ok\"", "18", "3.612", "2.35", "\"2026-12-05T11:35:20Z\"", "\"2026-12-05T12:35:20+01:00\"",
                           "true", "57", "false"};
        // Secrets become "********", SENSOR_range is typed as the number 10, and the hour list
        // stays a string.
        QTest::newRow("get-config") << QStringList{"--port", "%1", "get-config"} << true << 0
            << QStringList{"d['outcome']", "d['config']['GPRS_apn']", "d['config']['SENSOR_range']",
                           "d['config']['ZNT_PIN']", "d['config']['LOGGER_serverPassword']", "d['config']['SENSOR_hourForRead']"}
            << QStringList{"\"ok\"", "\"internet.demo\"", "10", "\"********\"", "\"********\"", "\"0;6;12;18\""};
        QTest::newRow("get-config, secrets shown") << QStringList{"--port", "%1", "--show-secrets", "get-config"} << true << 0
            << QStringList{"d['config']['ZNT_PIN']", "d['config']['MQTT_password']"}
            << QStringList{"\"0000\"", "\"demo-mqtt-pass\""};
        // Without a login the run exits 3, gives no config, and explains the cause in "reason" and
        // "hint".
        QTest::newRow("get-config before login") << QStringList{"--port", "%1", "get-config"} << false << 3
            << QStringList{"d['outcome']", "'config' in d", "'LOGIN' in d['reason']", "'znt-cli --port' in d['hint']"}
            << QStringList{"\"login-needed\"", "false", "true", "true"};
        QTest::newRow("check, passing") << QStringList{"check", "%2"} << false << 0
            << QStringList{"d['outcome']", "'refused' in d"} << QStringList{"\"ok\"", "false"};
        // The bad file differs only in hour 24, and the refusal names its key together with the
        // window label "Lecturas:".
        QTest::newRow("check, refused") << QStringList{"check", "%3"} << false << 1
            << QStringList{"d['outcome']", "d['refused']['key']", "d['refused']['label']"}
            << QStringList{"\"refused\"", "\"SENSOR_hourForRead\"", "\"Lecturas:\""};
        QTest::newRow("files list") << QStringList{"--port", "%1", "files", "list"} << true << 0
            << QStringList{"d['outcome']", "d['files']"}
            << QStringList{"\"ok\"", "[\"ZNT000123_20261210.csv\", \"ZNT000123_20261211.csv\"]"};
        // The simulator's device is the last port listed, so its expected value also has %1
        // replaced.
        QTest::newRow("ports") << QStringList{"--port", "%1", "ports"} << false << 0
            << QStringList{"d['outcome']", "d['ports'][-1]['path']"} << QStringList{"\"ok\"", "\"%1\""};
        QTest::newRow("import-config") << QStringList{"import-config", "%4"} << false << 0
            << QStringList{"d['outcome']", "d['config']['SENSOR_id']", "d['config']['GPRS_password']"}
            << QStringList{"\"ok\"", "\"ZNT-000123\"", "\"********\""};
        QTest::newRow("init-sensor") << QStringList{"--port", "%1", "init-sensor", "--range", "10", "--offset", "4",
                                                    "--span", "16", "--distance", "3.2"}
                                     << true << 0
            << QStringList{"d['outcome']", "d['sensor_type']", "d['calibration']['SENSOR_initColumn']",
                           "d['calibration']['ZNT_adcFactor']"}
            << QStringList{"\"ok\"", "\"waterpressure\"", "5", "1"};
    }
    // Writes the good and bad configurations each row, exports the .znt once and reuses it, fills
    // in the placeholders, then runs with --json first.
    void documento()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, login);
        QFETCH(int, codigo);
        QFETCH(QStringList, expresiones);
        QFETCH(QStringList, valores);
        const QByteArray demo = bytesConfiguracionDemo();
        const QString bueno = fichero(QStringLiteral("bueno.txt"), demo);
        const QString malo = fichero(QStringLiteral("malo.txt"),
                                     QByteArray(demo).replace("SENSOR_hourForRead:0;6;12;18", "SENSOR_hourForRead:0;6;12;24"));
        const QString znt = dir.filePath(QStringLiteral("demo.znt"));
        if (!QFile::exists(znt))
            QCOMPARE(ejecutar({"export-config", bueno, znt}).codigo, 0);
        // Marks the device as logged in directly instead of running the login verb.
        if (login)
            sim->conDispositivo([](DispositivoSimulado &d) { d.logueado = true; });
        // Each %n in the arguments is replaced by its path; in the expected values only %1 is
        // replaced, since only the ports row needs it.
        const std::pair<const char *, QString> marcas[] = {{"%1", puerto}, {"%2", bueno}, {"%3", malo}, {"%4", znt}};
        for (QString &a : args)
            for (const auto &[marca, valor] : marcas)
                a.replace(QLatin1String(marca), valor);
        for (QString &v : valores)
            v.replace(QLatin1String("%1"), puerto);
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        // Fixes the zone the run sees, which the +01:00 offset in the status row depends on.
        e.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Madrid"));
        const Salida s = ejecutar(QStringList{"--json"} + args, e);
        QCOMPARE(s.codigo, codigo);
        QCOMPARE(leerConPython(s.out, expresiones), valores);
        // Status lines stay on stderr, secrets stay masked unless asked for.
        QVERIFY(!s.err.trimmed().isEmpty() || args.contains(QStringLiteral("ports")) || args.first() == QLatin1String("import-config"));
        // The demo secrets contain "demo-" (for example "demo-mqtt-pass") while the visible values
        // do not, so finding no "demo-" shows that every secret was masked.
        if (!args.contains(QStringLiteral("--show-secrets")))
            QVERIFY(!s.out.contains(QStringLiteral("demo-")));
    }

};

ZNT_PRUEBA(TstCliJson)
#include "tst_cli_json.moc"
