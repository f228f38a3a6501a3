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
const QString python = QStringLiteral("/usr/bin/python3");

// Each expression evaluated by Python on the document d, printed as JSON; an error text when
// the document does not parse.
QStringList leerConPython(const QString &documento, const QStringList &expresiones)
{
    QProcess p;
    QString guion = QStringLiteral("import json, sys\nd = json.loads(sys.stdin.read())\n");
    for (const QString &e : expresiones)
        guion += QStringLiteral("print(json.dumps(%1, ensure_ascii=False))\n").arg(e);
    p.start(python, {QStringLiteral("-c"), guion});
    p.write(documento.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(30000);
    if (p.exitCode() != 0)
        return {QString::fromUtf8(p.readAllStandardError())};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
}
} // namespace

class TstCliJson : public QObject
{
    Q_OBJECT
    std::unique_ptr<Simulador> sim;
    QString puerto;
    QTemporaryDir dir;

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
    void init()
    {
        QString texto = configuracionDemo();
        texto.replace(QLatin1String("SENSOR_secondsDAC3:5"), QLatin1String("SENSOR_secondsDAC3:1"));
        sim = std::make_unique<Simulador>();
        sim->setConfiguracion(texto);
        const QString ficheros = QFileInfo(QStringLiteral(ZNT_DEMO_CONFIG)).dir().filePath(QStringLiteral("demo-files"));
        QVERIFY(sim->conDispositivo([&](DispositivoSimulado &d) { return d.ficheros.cargarCarpeta(ficheros); }));
        sim->iniciarEnHilo();
        puerto = sim->rutaDispositivo();
    }
    void cleanup() { sim.reset(); }

    void documento_data()
    {
        QTest::addColumn<QStringList>("args");     // %1: the port, %2: a configuration text, %3: a bad one, %4: a .znt
        QTest::addColumn<bool>("login");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("expresiones");
        QTest::addColumn<QStringList>("valores");
        QTest::newRow("status") << QStringList{"--port", "%1", "status"} << true << 0
            << QStringList{"d['outcome']", "d['status']['coverage']", "d['status']['battery_volts']",
                           "d['status']['distance_m']", "d['status']['time_utc']", "d['status']['time_local']",
                           "d['status']['registered']", "d['status']['transmissions']", "'reason' in d"}
            << QStringList{"\"ok\"", "18", "3.612", "2.35", "\"2026-12-05T11:35:20Z\"", "\"2026-12-05T12:35:20+01:00\"",
                           "true", "57", "false"};
        QTest::newRow("get-config") << QStringList{"--port", "%1", "get-config"} << true << 0
            << QStringList{"d['outcome']", "d['config']['GPRS_apn']", "d['config']['SENSOR_range']",
                           "d['config']['ZNT_PIN']", "d['config']['LOGGER_serverPassword']", "d['config']['SENSOR_hourForRead']"}
            << QStringList{"\"ok\"", "\"internet.demo\"", "10", "\"********\"", "\"********\"", "\"0;6;12;18\""};
        QTest::newRow("get-config, secrets shown") << QStringList{"--port", "%1", "--show-secrets", "get-config"} << true << 0
            << QStringList{"d['config']['ZNT_PIN']", "d['config']['MQTT_password']"}
            << QStringList{"\"0000\"", "\"demo-mqtt-pass\""};
        QTest::newRow("get-config before login") << QStringList{"--port", "%1", "get-config"} << false << 3
            << QStringList{"d['outcome']", "'config' in d", "'LOGIN' in d['reason']", "'znt-cli --port' in d['hint']"}
            << QStringList{"\"login-needed\"", "false", "true", "true"};
        QTest::newRow("check, passing") << QStringList{"check", "%2"} << false << 0
            << QStringList{"d['outcome']", "'refused' in d"} << QStringList{"\"ok\"", "false"};
        QTest::newRow("check, refused") << QStringList{"check", "%3"} << false << 1
            << QStringList{"d['outcome']", "d['refused']['key']", "d['refused']['label']"}
            << QStringList{"\"refused\"", "\"SENSOR_hourForRead\"", "\"Lecturas:\""};
        QTest::newRow("files list") << QStringList{"--port", "%1", "files", "list"} << true << 0
            << QStringList{"d['outcome']", "d['files']"}
            << QStringList{"\"ok\"", "[\"ZNT000123_20261210.csv\", \"ZNT000123_20261211.csv\"]"};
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
        if (login)
            QCOMPARE(ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "1234")).codigo, 0);
        const std::pair<const char *, QString> marcas[] = {{"%1", puerto}, {"%2", bueno}, {"%3", malo}, {"%4", znt}};
        for (QString &a : args)
            for (const auto &[marca, valor] : marcas)
                a.replace(QLatin1String(marca), valor);
        for (QString &v : valores)
            v.replace(QLatin1String("%1"), puerto);
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Madrid"));
        const Salida s = ejecutar(QStringList{"--json"} + args, e);
        QCOMPARE(s.codigo, codigo);
        QCOMPARE(leerConPython(s.out, expresiones), valores);
        // Status lines stay on stderr, secrets stay masked unless asked for.
        QVERIFY(!s.err.trimmed().isEmpty() || args.contains(QStringLiteral("ports")) || args.first() == QLatin1String("import-config"));
        if (!args.contains(QStringLiteral("--show-secrets")))
            QVERIFY(!s.out.contains(QStringLiteral("demo-")));
    }

    // Every verb, whatever the device does, ends with exactly one document, and the same device
    // behaviour gives the same outcome and exit status from every verb; a damaged answer names
    // its cause, and a verb before the login says to log in first.
    void unDocumentoEnCadaFinal_data()
    {
        QTest::addColumn<QStringList>("args");   // %1: the port, %2: a configuration text
        QTest::addColumn<bool>("login");
        QTest::addColumn<QString>("fallo");      // silent, checksum, length, busy or nothing
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("enMotivo");   // words the reason or hint holds
        const QStringList power{"--port", "%1", "power", "on"};
        const QStringList salir{"--port", "%1", "exit-config"};
        const QStringList reloj{"--port", "%1", "--yes", "set-clock"};
        const QStringList poner{"--port", "%1", "set-config", "%2"};
        const QStringList lista{"--port", "%1", "files", "list"};
        const QStringList prueba{"--port", "%1", "test-local"};
        const QStringList intercambio{"--port", "%1", "exchange", "AT^KORVENTIS=RELOADCONFIG"};
        const QStringList consola{"--port", "%1", "console"};
        for (const auto &[nombre, args] : {std::pair{"power", power}, {"exit-config", salir}, {"set-clock", reloj},
                                           {"set-config", poner}, {"files list", lista}, {"test-local", prueba},
                                           {"exchange", intercambio}}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, before login").arg(nombre)))
                << args << false << "" << 3 << "login-needed" << "log in first: znt-cli --port";
            QTest::newRow(qPrintable(QStringLiteral("%1, silent").arg(nombre)))
                << args << true << "silent" << 4 << "link-failed" << "no answer from";
            QTest::newRow(qPrintable(QStringLiteral("%1, bad checksum").arg(nombre)))
                << args << true << "checksum" << 4 << "malformed" << "checksum";
            QTest::newRow(qPrintable(QStringLiteral("%1, busy").arg(nombre)))
                << args << true << "busy" << 2 << "busy" << "try again";
        }
        QTest::newRow("console, cut answer") << consola << true << "length" << 4 << "malformed" << "cut short";
        QTest::newRow("login, wrong password") << QStringList{"--port", "%1", "login"} << false << "password" << 3
                                               << "login-needed" << "check the password";
        QTest::newRow("check, missing file") << QStringList{"check", "/nonexistent/site.txt"} << false << "" << 1
                                             << "refused" << "site.txt";
        QTest::newRow("check, unknown key") << QStringList{"check", "%3"} << false << "" << 1 << "refused"
                                            << "SENSOR_hourForReed";
        QTest::newRow("power without a port") << QStringList{"power", "on"} << false << "" << 64 << "usage" << "--port";
        QTest::newRow("unknown option") << QStringList{"--port", "%1", "--frobnicate", "status"} << false << "" << 64
                                        << "usage" << "frobnicate";
    }
    void unDocumentoEnCadaFinal()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, login);
        QFETCH(QString, fallo);
        QFETCH(int, codigo);
        QFETCH(QString, outcome);
        QFETCH(QString, enMotivo);
        const QString bueno = fichero(QStringLiteral("bueno.txt"), "GPRS_apn:internet\r\n");
        const QString desconocida = fichero(QStringLiteral("clave.txt"), "SENSOR_hourForReed:0;6\r\n");
        if (login)
            QCOMPARE(ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "1234")).codigo, 0);
        Fallos f;
        f.silencio = fallo == QLatin1String("silent");
        f.checksumMalo = fallo == QLatin1String("checksum");
        f.longitudMala = fallo == QLatin1String("length");
        f.ocupadoProximas = fallo == QLatin1String("busy") ? 100 : 0;
        sim->setFallos(f);
        for (QString &a : args)
            a.replace(QLatin1String("%1"), puerto).replace(QLatin1String("%2"), bueno).replace(QLatin1String("%3"), desconocida);
        QProcessEnvironment e = entornoCon("ZNT_PASSWORD", fallo == QLatin1String("password") ? "9999" : "1234");
        const Salida s = ejecutarConEntrada(QStringList{"--json", "--english"} + args,
                                            QByteArrayLiteral("AT^KORVENTIS=RELOADCONFIG\n"), e);
        QCOMPARE(s.codigo, codigo);
        // json.loads takes one document and nothing after it.
        const QStringList v = leerConPython(s.out, {"d['outcome']", "d.get('reason', '') + ' ' + d.get('hint', '')"});
        QCOMPARE(v.value(0), QStringLiteral("\"%1\"").arg(outcome));
        QVERIFY2(v.value(1).contains(enMotivo), qPrintable(v.value(1)));
    }
};

ZNT_PRUEBA(TstCliJson)
#include "tst_cli_json.moc"
