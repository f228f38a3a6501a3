// znt-cli get-config back through set-config, the backup a write takes, files import, znt-sim --files.
#include "support/RegistradorCli.h"
#include "support/Demo.h"
#include "support/Ficheros.h"
#include "support/Pruebas.h"

#include <QtTest>

namespace {
// Invalid JSON, or JSON that is not an object, gives an empty object, so lookups then return empty
// strings.
QJsonObject json(const Salida &s) { return QJsonDocument::fromJson(s.out.toUtf8()).object(); }
// Key:value lines of the demo configuration that hold secrets. Callers split each one at the first
// ':' to get the key.
const char *const secretos[] = {"GPRS_password:demo-sim-pass", "LOGGER_serverPassword:demo-ftp-pass",
                                "MQTT_password:demo-mqtt-pass", "ZNT_PIN:0000"};
} // namespace

class TstCliEscritura : public QObject
{
    Q_OBJECT
    std::unique_ptr<RegistradorCli> r;
    Simulador *sim = nullptr;
    // Passed to every run, so backups land in this test's own temporary folder.
    QStringList variables;  // backups under the test's folder

    Salida cli(const QStringList &args) { return r->cli(args, variables); }
    // A verb that needs no link.
    Salida local(const QStringList &args) { return ejecutar(args, r->entorno(variables)); }
    // The last part of the path matches the SENSOR_id that the demo configuration carries.
    QString carpetaEquipo() const { return r->dir.filePath(QStringLiteral("datos/znt-configurator/backups/ZNT-000123")); }
    QStringList copias() const { return QDir(carpetaEquipo()).entryList(QDir::Files, QDir::Name); }

private slots:
    // A fresh logger for each test function, so the backup folder starts empty and the backup
    // counts below start from zero.
    void init()
    {
        r = std::make_unique<RegistradorCli>(configuracionDemo());
        sim = r->sim.get();
        variables = QStringList{"XDG_DATA_HOME=" + r->dir.filePath(QStringLiteral("datos"))};
    }
    void cleanup() { r.reset(); }

    // get-config masks secrets and escapes controls; check and set-config take it back, secrets kept.
    void idaYVuelta()
    {
        // Puts ESC [2J and BEL into a value to see how get-config prints control characters.
        sim->setConfiguracion(configuracionDemo().replace("MQTT_attopic1:at/pozo01", "MQTT_attopic1:at\x1b[2J\x07"));
        r->entrar();
        const Salida g = cli({"get-config"});
        QCOMPARE(g.codigo, 0);
        QCOMPARE(g.ultimaLineaErr(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        QVERIFY(!g.out.contains(QLatin1Char('\r')) && !g.out.contains(QChar(0x1b)) && !g.out.contains(QChar(0x07)));
        QVERIFY(g.out.startsWith("GPRS_apn:internet.demo\n"));
        QVERIFY(g.out.endsWith("ZNT_TPServer2:time.example.org\n"));  // no closing OK
        // Controls come out as \xNN text, and secrets are masked unless --show-secrets is given.
        QVERIFY(g.out.contains("\nMQTT_attopic1:at\\x1b[2J\\x07\n") && g.out.contains("LOGGER_serverPassword:********"));
        QVERIFY(cli({"--show-secrets", "get-config"}).out.contains("LOGGER_serverPassword:demo-ftp-pass"));
        // The escaped topic is put back to its original value before writing. The file keeps the
        // masked secrets exactly as get-config printed them.
        const QString f = r->fichero("device.txt", QString(g.out).replace("at\\x1b[2J\\x07", "at/pozo01").toUtf8());
        // check runs without the device. It reports each masked secret as "KEY is ******** in".
        const Salida c = local({"check", f});
        QCOMPARE(c.codigo, 0);
        for (const char *clave : {"GPRS_password", "LOGGER_serverPassword", "MQTT_password", "ZNT_PIN"})
            QVERIFY2(c.err.contains(QStringLiteral("%1 is ******** in").arg(QLatin1String(clave))), clave);
        // Writing a text with masked secrets causes one reload and leaves the device's secrets as
        // they were, as the loop below checks.
        QCOMPARE(cli({"set-config", f}).codigo, 0);
        QCOMPARE(sim->recargas(), 1);
        QCOMPARE(sim->valor("MQTT_attopic1"), QStringLiteral("at/pozo01"));
        for (const char *linea : secretos) {
            const QString clave = QString::fromLatin1(linea).section(QLatin1Char(':'), 0, 0);
            QCOMPARE(clave + ':' + sim->valor(clave), QString::fromLatin1(linea));
        }
    }

    // The backup before a write holds secrets; import-config reads it, set-config --replace restores it.
    void copiaYRestaurar()
    {
        r->entrar();
        const QString cambiada = r->demoCambiada("ZNT_TPServer:pool.ntp.org", "ZNT_TPServer:hora.es");
        const Salida s = cli({"--json", "set-config", cambiada});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(copias().size(), 1);
        const QString copia = carpetaEquipo() + '/' + copias().first();
        // The backup path is reported both on stderr and as "backup" in the --json output.
        QVERIFY(s.err.contains("znt-cli: Copia de seguridad de la configuración del equipo: " + copia));
        QCOMPARE(json(s).value(QLatin1String("backup")).toString(), copia);
        // The mask 0x7077 keeps the owner, group and other bits and drops the user bits. Only
        // ReadOwner|WriteOwner may remain: no execute bit and nothing for group or others.
        QCOMPARE(QFile::permissions(copia) & QFileDevice::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(sim->valor("ZNT_TPServer"), QStringLiteral("hora.es"));
        // The backup shows the plain secrets even though get-config masks them.
        const QStringList lineas = local({"--show-secrets", "import-config", copia}).out.split('\n');
        QVERIFY(lineas.contains(QLatin1String("ZNT_TPServer:pool.ntp.org")));
        for (const char *linea : secretos)
            QVERIFY2(lineas.contains(QLatin1String(linea)), linea);
        // Changes a secret on the device so that the restore has something to undo.
        sim->conDispositivo([](DispositivoSimulado &d) { d.setValor("GPRS_password", "otra"); });
        QCOMPARE(cli({"set-config", "--replace", copia}).codigo, 0);
        QCOMPARE(sim->valor("ZNT_TPServer"), QStringLiteral("pool.ntp.org"));
        QCOMPARE(sim->valor("GPRS_password"), QStringLiteral("demo-sim-pass"));
        QCOMPARE(copias().size(), 2);  // the restore took its own backup first
    }

    // files import: byte for byte, kept on the device; --yes replaces, --delete empties it, then the clock.
    void importar()
    {
        r->entrar();
        // The length is given explicitly so that CRLF and the non-UTF-8 byte 0xff both reach the
        // device, letting the test check byte-for-byte transfer.
        const QByteArray datos("1;2\r\n\xff", 6);
        sim->conDispositivo([&](DispositivoSimulado &d) {
            d.ficheros.anadir(QStringLiteral("a.csv"), datos);
            d.ficheros.anadir(QStringLiteral("log"), "x");
            d.ficheros.anadir(QStringLiteral("b.txt"), "b");
        });
        const auto enDispositivo = [this] {
            return sim->conDispositivo([](DispositivoSimulado &d) { return d.ficheros.nombres(); });
        };
        const QString dir = r->dir.filePath(QStringLiteral("import"));
        const QString a = dir + QStringLiteral("/a.csv");
        const QString b = dir + QStringLiteral("/b.txt");
        // The output lists the local paths in the order shown. "log" is not imported but stays on
        // the device.
        Salida s = cli({"files", "import", "--dir", dir});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.out, a + '\n' + b + '\n');
        QCOMPARE(bytesDeFichero(a), datos);
        QCOMPARE(bytesDeFichero(b), QByteArray("b"));
        QCOMPARE(enDispositivo(), (QStringList{"a.csv", "log", "b.txt"}));
        // Overwriting a locally shows that --yes replaced it: afterwards it holds datos again.
        escribirFichero(a, "kept");
        // --delete leaves only "log" on the device. --yes also answers the local-time question,
        // which sends SETRTC.
        s = cli({"--yes", "files", "import", "--delete", "--dir", dir});
        QCOMPARE(s.codigo, 0);
        QVERIFY(s.err.contains(QStringLiteral("¿Desea configurar manualmente el Sensor con la hora LOCAL")));
        QVERIFY(sim->ultimaPeticion().contains("AT^KORVENTIS=SETRTC,"));
        QCOMPARE(bytesDeFichero(a), datos);
        QCOMPARE(enDispositivo(), QStringList{"log"});
    }

    // znt-sim --files serves a folder.
    void simuladorConCarpeta()
    {
        QTemporaryDir dir;
        escribirFichero(dir.filePath(QStringLiteral("z.csv")), "zz");
        escribirFichero(dir.filePath(QStringLiteral("m.txt")), "mm");
        QProcess simulador;
        simulador.start(QStringLiteral(ZNT_SIM), {"--files", dir.path(), "--config", ZNT_DEMO_CONFIG});
        // znt-sim's first output line is the device path to use with --port. It is given up to 10
        // s to print it.
        QVERIFY(simulador.waitForReadyRead(10000));
        const QString ruta = QString::fromUtf8(simulador.readLine()).trimmed();
        QCOMPARE(ejecutar({"--port", ruta, "login"}, entornoCon("ZNT_PASSWORD", "1234")).codigo, 0);
        const Salida s = ejecutar({"--port", ruta, "files", "list"});
        // The files were written z then m, but the list comes back sorted by name.
        simulador.terminate();
        simulador.waitForFinished(5000);
        QCOMPARE(s.out, QStringLiteral("m.txt\nz.csv\n"));
    }
};

ZNT_PRUEBA(TstCliEscritura)
#include "tst_cli_escritura.moc"
