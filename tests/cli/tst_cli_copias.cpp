// znt-cli's backups before a write and set-config --dry-run, run as a program against the
// simulated logger.
#include "Simulador.h"
#include "support/Demo.h"
#include "support/Ficheros.h"
#include "support/Programa.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include "support/Pruebas.h"

#include <QtTest>

// Each test runs znt-cli as a separate process against a new simulated logger and a new temporary
// folder, both made in init and dropped in cleanup, so no backup or device state carries over from
// one test or data row to the next.
class TstCliCopias : public QObject
{
    Q_OBJECT
    std::unique_ptr<Simulador> sim;
    // Holds the input files and, through XDG_DATA_HOME, the whole backup tree; resetting it in
    // cleanup removes everything the runs wrote.
    std::unique_ptr<QTemporaryDir> dir;
    // Device path of the simulator, passed to the CLI as --port.
    QString puerto;

    QString fichero(const QString &nombre, const QByteArray &contenido)
    {
        // Returns whatever path escribirFichero gives back, and the tests hand that path straight
        // to the CLI.
        return escribirFichero(dir->filePath(nombre), contenido);
    }
    // Backup root the CLI is expected to use once XDG_DATA_HOME points into the temporary folder;
    // tests compare it with paths the CLI prints, so it must match them exactly.
    QString carpetaCopias() const { return dir->filePath(QStringLiteral("datos/znt-configurator/backups")); }
    // Subfolder the tests expect the CLI to use for the demo logger's backups.
    QString carpetaEquipo() const { return carpetaCopias() + QStringLiteral("/ZNT-000123"); }
    // Sorted by name; if the folder does not exist QDir gives an empty list, so size checks read 0
    // instead of failing.
    QStringList copias() const { return QDir(carpetaEquipo()).entryList(QDir::Files, QDir::Name); }
    // Every run keeps its backups in the test's own folder.
    QProcessEnvironment entorno() const
    {
        // Starts from the system environment so only the two variables below differ from an
        // ordinary run.
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        // Moves the backup root under the temporary folder instead of the user's real data folder.
        e.insert(QStringLiteral("XDG_DATA_HOME"), dir->filePath(QStringLiteral("datos")));
        // Gives the password verb its new value without a prompt; tests later expect the device
        // password to be "nueva".
        e.insert(QStringLiteral("ZNT_NEW_PASSWORD"), QStringLiteral("nueva"));
        return e;
    }
    Salida cli(const QStringList &args) { return ejecutar(args, entorno()); }
    // The demo configuration with one line changed.
    QString cambiada(const QByteArray &de, const QByteArray &a)
    {
        // QByteArray::replace changes the bytes in place; if the search text were absent the demo
        // configuration would be written unchanged.
        return fichero(QStringLiteral("cambiada.txt"), bytesConfiguracionDemo().replace(de, a));
    }

private slots:
    // init runs before every test function and every data row.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        sim = std::make_unique<Simulador>();
        sim->setConfiguracion(configuracionDemo());
        // The simulator serves the device path from its own thread, so it can answer the CLI
        // process while this thread waits and then checks it.
        sim->iniciarEnHilo();
        puerto = sim->rutaDispositivo();
        // Starts the simulated device as already logged in, so write verbs reach it without a
        // login step.
        sim->conDispositivo([](DispositivoSimulado &d) { d.logueado = true; });
    }
    void cleanup()
    {
        sim.reset();
        dir.reset();
    }

    // The backup holds the device's configuration as it was, real secrets included; it says
    // where it went, import-config reads it and set-config --replace puts it back.
    void copiaAntesDeEscribirYRestaurar()
    {
        // A non-secret key is changed so the write is visible on the device, while the backup must
        // still hold the old value pool.ntp.org.
        const QString f = cambiada("ZNT_TPServer:pool.ntp.org", "ZNT_TPServer:hora.es");
        const Salida s = cli({"--port", puerto, "--json", "set-config", f});
        QCOMPARE(s.codigo, 0);
        // A single write leaves exactly one backup file.
        QCOMPARE(copias().size(), 1);
        const QString copia = carpetaEquipo() + QLatin1Char('/') + copias().first();
        // The path printed on stderr must equal the file actually on disk, built from the logger
        // folder and its only entry.
        QVERIFY2(s.err.contains(QStringLiteral("znt-cli: Copia de seguridad de la configuración del equipo: ") + copia),
                 qPrintable(s.err));
        // With --json the same path appears in the "backup" field of the stdout document.
        QCOMPARE(QJsonDocument::fromJson(s.out.toUtf8()).object().value(QStringLiteral("backup")).toString(), copia);
        // The mask keeps Qt's owner, group and other permission bits and drops the user bits, so
        // the file must be read-write for its owner and closed to group and others.
        QCOMPARE(QFile::permissions(copia) & QFileDevice::Permissions(0x7077), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(sim->valor(QStringLiteral("ZNT_TPServer")), QStringLiteral("hora.es"));

        // Without --port, import-config only reads the file; --show-secrets makes it print real
        // secret values so they can be compared.
        const Salida leida = cli({"--show-secrets", "import-config", copia});
        QCOMPARE(leida.codigo, 0);
        const QStringList lineas = leida.out.split(QLatin1Char('\n'));
        // The old NTP server and every secret from the demo configuration must appear verbatim,
        // which shows the backup keeps real secrets rather than masks.
        for (const char *linea : {"ZNT_TPServer:pool.ntp.org", "GPRS_password:demo-sim-pass", "LOGGER_serverPassword:demo-ftp-pass",
                                  "MQTT_password:demo-mqtt-pass", "ZNT_PIN:0000"})
            QVERIFY2(lineas.contains(QLatin1String(linea)), linea);

        // A secret is changed on the device first, so the restore has to bring secrets back as
        // well as plain keys.
        sim->conDispositivo([](DispositivoSimulado &d) { d.setValor(QStringLiteral("GPRS_password"), QStringLiteral("otra")); });
        const Salida r = cli({"--port", puerto, "set-config", "--replace", copia});
        QCOMPARE(r.codigo, 0);
        QCOMPARE(sim->valor(QStringLiteral("ZNT_TPServer")), QStringLiteral("pool.ntp.org"));
        QCOMPARE(sim->valor(QStringLiteral("GPRS_password")), QStringLiteral("demo-sim-pass"));
        QCOMPARE(copias().size(), 2);  // the restore took its own backup first
    }

    // A backup that cannot be saved stops the write and says why; --no-backup writes without one.
    void sinCopiaNoSeEscribe_data()
    {
        // Each row is the verb's argument list; "%1" is replaced by the changed configuration
        // file.
        QTest::addColumn<QStringList>("verbo");
        QTest::newRow("set-config") << QStringList{"set-config", "%1"};
        QTest::newRow("set-config --replace") << QStringList{"set-config", "--replace", "%1"};
        // password takes its new value from ZNT_NEW_PASSWORD, so this row has no file.
        QTest::newRow("password") << QStringList{"password"};
    }
    void sinCopiaNoSeEscribe()
    {
        QFETCH(QStringList, verbo);
        const QString f = cambiada("ZNT_TPServer:pool.ntp.org", "ZNT_TPServer:hora.es");
        verbo.replaceInStrings(QStringLiteral("%1"), f);
        // The parent of the backup root is created so a plain file can take the root's own name;
        // creating the logger folder under it then fails.
        QVERIFY(QDir().mkpath(QFileInfo(carpetaCopias()).path()));
        escribirFichero(carpetaCopias(), "not a folder");
        // Snapshot of the whole configuration, to show afterwards that nothing was written.
        const QString antes = sim->configuracion();

        const Salida s = cli(QStringList{"--port", puerto} + verbo);
        // A backup that cannot be saved ends with exit 1 and names the folder that could not be
        // made.
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.err.contains(QStringLiteral("znt-cli: No se ha podido guardar la copia de seguridad de la configuración "
                                               "del equipo: no se puede crear la carpeta ")
                                + carpetaEquipo()),
                 qPrintable(s.err));
        // The same stderr also points to --no-backup as the way to write anyway.
        QVERIFY(s.err.contains(QStringLiteral("znt-cli: --no-backup escribe sin copia de seguridad")));
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("Operación ejecutada con ERROR. No se ha escrito nada: no se ha podido "
                                                    "hacer la copia de seguridad de la configuración del equipo."));
        QCOMPARE(sim->configuracion(), antes);
        // The device password is still the one the simulator started with, so no password write
        // reached it.
        QCOMPARE(sim->password(), QStringLiteral("1234"));
        // The simulator counted no reload either.
        QCOMPARE(sim->recargas(), 0);

        // The backup root is still blocked, yet with --no-backup the same verb succeeds and prints
        // no backup line.
        const Salida sin = cli(QStringList{"--port", puerto, "--no-backup"} + verbo);
        QCOMPARE(sin.codigo, 0);
        QVERIFY(!sin.err.contains(QStringLiteral("Copia de seguridad")));
        // Each row checks its own effect: the new password from ZNT_NEW_PASSWORD, or the changed
        // NTP server.
        if (verbo.first() == QLatin1String("password"))
            QCOMPARE(sim->password(), QStringLiteral("nueva"));
        else
            QCOMPARE(sim->valor(QStringLiteral("ZNT_TPServer")), QStringLiteral("hora.es"));
    }

    // A device that cannot be read for the backup is not written either.
    void lecturaFallidaNoEscribe()
    {
        Fallos fallos;
        // The simulator answers busy to GETCONFIG, the reading the backup needs before the
        // password can be written.
        fallos.ocupadoPorComando.insert(QStringLiteral("GETCONFIG"), 1);
        sim->setFallos(fallos);
        const Salida s = cli({"--port", puerto, "password"});
        // Busy ends in exit 2, and the status line appends the device's reason to the backup
        // failure.
        QCOMPARE(s.codigo, 2);
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("Operación ejecutada con ERROR. No se ha escrito nada: no se ha podido "
                                                    "hacer la copia de seguridad de la configuración del equipo. El "
                                                    "dispositivo está ocupado."));
        QCOMPARE(sim->password(), QStringLiteral("1234"));
        // The run stopped at the reading, so not even the backup root was created.
        QVERIFY(!QFileInfo::exists(carpetaCopias()));
    }

    // Each change on its own line, secrets only as changed or not; nothing written or saved.
    void pruebaMuestraLosCambios_data()
    {
        // false checks the file against the device's configuration; true runs with --replace.
        QTest::addColumn<bool>("reemplazar");
        QTest::newRow("over the device's") << false;
        QTest::newRow("--replace") << true;
    }
    void pruebaMuestraLosCambios()
    {
        QFETCH(bool, reemplazar);
        QByteArray texto = bytesConfiguracionDemo();
        // One plain key changes, one secret gets a new value and one secret is given as asterisks;
        // the expected output counts the asterisk one as unchanged.
        texto.replace("ZNT_TPServer:pool.ntp.org", "ZNT_TPServer:hora.es")
            .replace("GPRS_password:demo-sim-pass", "GPRS_password:nueva-clave")
            .replace("MQTT_password:demo-mqtt-pass", "MQTT_password:********");
        const QString f = fichero(QStringLiteral("p.txt"), texto);
        const QString antes = sim->configuracion();
        // Request count before the runs, so the end can show the dry runs only read.
        const int peticiones = sim->peticionesRecibidas();
        QStringList args{"--port", puerto, "set-config", "--dry-run", f};
        if (reemplazar)
            args.insert(3, QStringLiteral("--replace"));

        const Salida s = cli(args);
        QCOMPARE(s.codigo, 0);
        // One line per key; secrets say only whether they changed, plain keys show old → new.
        QCOMPARE(s.out, QStringLiteral("GPRS_password (secreto): cambiado\n"
                                       "LOGGER_serverPassword (secreto): sin cambios\n"
                                       "MQTT_password (secreto): sin cambios\n"
                                       "ZNT_TPServer: pool.ntp.org → hora.es\n"
                                       "ZNT_PIN (secreto): sin cambios\n"));
        // Neither the new secret value nor the device's current one may show on stderr.
        QVERIFY(!s.err.contains(QStringLiteral("nueva-clave")) && !s.err.contains(QStringLiteral("demo-sim-pass")));
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("znt-cli: prueba: no se ha escrito nada en el equipo"));

        // The same dry run with --json in front; it makes its own reading of the device.
        const Salida j = cli(QStringList{"--json"} + args);
        QCOMPARE(j.codigo, 0);
        QVERIFY(!j.out.contains(QStringLiteral("nueva-clave")) && !j.out.contains(QStringLiteral("demo-sim-pass")));
        const QJsonObject documento = QJsonDocument::fromJson(j.out.toUtf8()).object();
        QCOMPARE(documento.value(QStringLiteral("outcome")).toString(), QStringLiteral("ok"));
        const QJsonArray cambios = documento.value(QStringLiteral("changes")).toArray();
        // Five entries, one per text line; entries 0, 3 and 4 match the GPRS_password,
        // ZNT_TPServer and ZNT_PIN lines.
        QCOMPARE(cambios.size(), 5);
        // Comparing whole objects proves secret entries carry only key, secret and changed, with
        // no old or new value.
        QCOMPARE(cambios.at(0).toObject(), (QJsonObject{{"key", "GPRS_password"}, {"secret", true}, {"changed", true}}));
        QCOMPARE(cambios.at(3).toObject(), (QJsonObject{{"key", "ZNT_TPServer"}, {"old", "pool.ntp.org"}, {"new", "hora.es"}}));
        QCOMPARE(cambios.at(4).toObject(), (QJsonObject{{"key", "ZNT_PIN"}, {"secret", true}, {"changed", false}}));

        QCOMPARE(sim->configuracion(), antes);
        QCOMPARE(sim->recargas(), 0);
        QCOMPARE(sim->peticionesRecibidas(), peticiones + 2);  // one reading each
        // A dry run takes no backup.
        QVERIFY(!QFileInfo::exists(carpetaCopias()));
    }

    // Logger by logger, newest first, without a link; other files are not listed.
    void listaDeCopias()
    {
        // With no backups yet the command still writes to stderr; its text is not checked.
        QVERIFY(!cli({"backups"}).err.isEmpty());  // none yet: says where it looked
        // ZNT-B gets two backups in the same second, one suffixed -2, plus an older one; ZNT-A
        // gets one backup and a .txt file that must not be listed.
        for (const char *nombre : {"ZNT-B/20261213T184502Z.znt", "ZNT-B/20261213T184502Z-2.znt", "ZNT-B/20261212T235959Z.znt",
                                   "ZNT-A/20250101T000000Z.znt", "ZNT-A/notas.txt"}) {
            // mkpath on each file's parent creates the logger subfolder before the file is
            // written.
            QVERIFY(QDir().mkpath(QFileInfo(carpetaCopias() + QLatin1Char('/') + QLatin1String(nombre)).path()));
            escribirFichero(carpetaCopias() + QLatin1Char('/') + QLatin1String(nombre), "x");
        }
        const Salida s = cli({"--json", "backups"});
        QCOMPARE(s.codigo, 0);
        const QJsonObject documento = QJsonDocument::fromJson(s.out.toUtf8()).object();
        QCOMPARE(documento.value(QStringLiteral("folder")).toString(), carpetaCopias());
        QStringList vistas;
        // Flattens the loggers array into "logger time file" strings, so the order across loggers
        // and within each one is checked in a single comparison.
        for (const QJsonValue &equipo : documento.value(QStringLiteral("loggers")).toArray())
            for (const QJsonValue &copia : equipo.toObject().value(QStringLiteral("backups")).toArray())
                vistas << equipo.toObject().value(QStringLiteral("logger")).toString() + QLatin1Char(' ')
                              + copia.toObject().value(QStringLiteral("time")).toString() + QLatin1Char(' ')
                              + QFileInfo(copia.toObject().value(QStringLiteral("file")).toString()).fileName();
        // Loggers in name order; within ZNT-B newest first, with the -2 file ahead of its
        // same-second twin; time is the name's timestamp in ISO form, e.g. 20261213T184502Z gives
        // 2026-12-13T18:45:02Z; notas.txt is absent.
        QCOMPARE(vistas, (QStringList{"ZNT-A 2025-01-01T00:00:00Z 20250101T000000Z.znt",
                                      "ZNT-B 2026-12-13T18:45:02Z 20261213T184502Z-2.znt",
                                      "ZNT-B 2026-12-13T18:45:02Z 20261213T184502Z.znt",
                                      "ZNT-B 2026-12-12T23:59:59Z 20261212T235959Z.znt"}));
        const Salida texto = cli({"backups"});
        // In plain text the second non-empty line must be ZNT-B's newest backup: logger, time and
        // full path, separated by two spaces.
        QCOMPARE(texto.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(1),
                 QStringLiteral("ZNT-B  2026-12-13T18:45:02Z  ") + carpetaCopias() + QStringLiteral("/ZNT-B/20261213T184502Z-2.znt"));
    }
};

ZNT_PRUEBA(TstCliCopias)
#include "tst_cli_copias.moc"
