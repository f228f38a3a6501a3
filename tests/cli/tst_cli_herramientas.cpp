// znt-cli's tool verbs, each for what only it does, against the simulated logger: status,
// power, set-clock, test-local and test-send.
#include "support/RegistradorCli.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include "support/Pruebas.h"

#include <QtTest>

#include <unistd.h>

namespace {
// A Spanish locale and the Madrid zone, which the expected texts rely on: Spanish captions,
// decimal commas such as "3,6", and local time one hour ahead of UTC in December.
const QStringList madrid{"LC_ALL=es_ES.UTF-8", "TZ=Europe/Madrid"};
// The last stderr line of a successful status run in Spanish.
const QString correcto = QStringLiteral("Operación ejecutada CORRECTAMENTE");

} // namespace

// Runs each tool verb as a separate process against a simulated logger and compares the output
// text, the last stderr line and what the simulator recorded.
class TstCliHerramientas : public QObject
{
    Q_OBJECT

private slots:
    // Each row sets the configuration, the options placed before the verb, the distance the device
    // reports, and the expected exit code, stdout and final status line.
    void status_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QStringList>("opciones");
        QTest::addColumn<QString>("distancia");  // field 3 of the answer
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("salida");
        QTest::addColumn<QString>("estado");
        // The window's captions, in its order; a radar's distance row reads "Nivel:".
        const QString radar = QStringLiteral("Cobertura GSM: 18\nRegistro Red: RED UNO\nNivel Pilas: 3,6\nNivel: 2,35\n"
                                             "Hora Local: 05/12/2026 12:35:20\nHora UTC: 05/12/2026 11:35:20\n"
                                             "Num. Transm: 57\nEstado SIM: OK\n");
        QTest::newRow("demo radar") << configuracionDemoCon("radar") << QStringList() << "2.35" << 0 << radar << correcto;
        // Only the sensor type and the power-up seconds are needed to produce the full window
        // output.
        QTest::newRow("minimal configuration") << "SENSOR_type:radar\r\nSENSOR_secondsDAC3:1\r\n" << QStringList() << "2.35"
                                               << 0 << radar << correcto;
        // Only the captions and the status line change with --english; "3,6" and "2,35" keep their
        // commas, so number format follows LC_ALL and not the language option.
        QTest::newRow("English") << configuracionDemoCon("radar") << QStringList{"--english"} << "2.35" << 0
                                 << "GSM Coverage: 18\nNetwork reg: RED UNO\nBattery level: 3,6\nLevel: 2,35\n"
                                    "Local Time: 05/12/2026 12:35:20\nUTC Time: 05/12/2026 11:35:20\n"
                                    "Num. of Tr.: 57\nSIM Status: OK\n"
                                 << "Operation SUCCESSFULLY executed";
        // A distance of -1000.00 is shown as "ERROR" in the level row and makes the run exit 1,
        // while the other rows stay as they are.
        QTest::newRow("no sensor reading") << configuracionDemoCon("radar") << QStringList() << "-1000.00" << 1
                                           << QString(radar).replace("Nivel: 2,35", "Nivel: ERROR")
                                           << "Operación ejecutada con ERROR en la lectura del SENSOR";
        // A device that answers without any configuration key is not read as an empty one.
        QTest::newRow("no configuration") << QString() << QStringList() << "2.35" << 1 << QString()
                                          << "Operación ejecutada con ERROR";
    }
    // Overrides the distance field of the simulated answer before the run, then checks the exit
    // code, stdout, the final stderr line and the power sequence.
    void status()
    {
        QFETCH(QString, config);
        QFETCH(QStringList, opciones);
        QFETCH(QString, distancia);
        QFETCH(int, codigo);
        QFETCH(QString, salida);
        QFETCH(QString, estado);
        RegistradorCli r(config);
        r.entrar();
        r.sim->conDispositivo([&](DispositivoSimulado &d) { d.herramientas.camposEstado[3] = distancia; });
        const Salida s = r.cli(opciones + QStringList{"status"}, madrid);
        QCOMPARE(s.codigo, codigo);
        QCOMPARE(s.out, salida);
        QCOMPARE(s.ultimaLineaErr(), estado);
        // A readable configuration powers the sensor on and then off ("1", "0"); with no
        // configuration the sensor is never powered.
        QCOMPARE(r.alimentacion(), config.isEmpty() ? QStringList() : (QStringList{"1", "0"}));
    }

    // The logger vanishes while its sensor is powered: no power-down can follow, and the run
    // ends on the link's failure, saying last that the sensor may still be powered.
    void statusConEnlacePerdido()
    {
        // 40 power-up seconds at a wait scale of 0.05 give the 2-s wait, long enough to break the
        // link while the sensor is on.
        RegistradorCli r(configuracionDemoCon("radar").replace("SENSOR_secondsDAC3:1", "SENSOR_secondsDAC3:40"));
        r.entrar();
        QProcess p;
        p.setProcessEnvironment(r.entorno(madrid + QStringList{"ZNT_WAIT_SCALE=0.05"}));  // a 2-s power-up
        // With stdin on the null device there is no terminal, so no prompt can hold the run.
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral(ZNT_CLI), {"--port", r.puerto, "--json", "status"});
        // Waits until the simulator has recorded power-on, so the disconnection is set while the
        // run is inside the power-up wait.
        QTRY_COMPARE_WITH_TIMEOUT(r.alimentacion(), QStringList{"1"}, 20000);
        Fallos f;
        f.desconectar = true;
        r.sim->setFallos(f);
        QVERIFY(p.waitForFinished(60000));
        // Exit code 4 is the lost-link outcome, separate from the exit 1 of a failed reading.
        QCOMPARE(p.exitCode(), 4);
        // Only the last stderr line is compared, because the earlier progress lines vary.
        const QString err = QString::fromUtf8(p.readAllStandardError()).trimmed().section(QLatin1Char('\n'), -1);
        QCOMPARE(err, QStringLiteral("Operación ejecutada con ERROR. Se ha perdido la comunicación y el sensor puede "
                                     "seguir alimentado: cuando vuelva la comunicación, desactive la alimentación "
                                     "del sensor."));
        // A script reads the same from the document.
        const QJsonObject doc = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        QCOMPARE(doc.value(QStringLiteral("status")).toString(), err);
        // No power-off reached the device, which is why the message warns that the sensor may
        // still be powered.
        QCOMPARE(r.alimentacion(), QStringList{"1"});
    }

    // Each verb runs as its own process, and the simulator records each power change in order.
    void power()
    {
        RegistradorCli r;
        r.entrar();
        QCOMPARE(r.cli({"power", "on"}).codigo, 0);
        QCOMPARE(r.cli({"power", "off"}).codigo, 0);
        QCOMPARE(r.alimentacion(), (QStringList{"1", "0"}));
    }

    void setClock()
    {
        RegistradorCli r;
        r.entrar();
        // Etc/GMT-1 is a fixed UTC+1 zone with no daylight saving, so the two printed times always
        // differ by exactly one hour.
        const QStringList gmt1{"LC_ALL=es_ES.UTF-8", "TZ=Etc/GMT-1"};
        // Without --yes and without a terminal the question is answered No.
        Salida s = r.cli({"set-clock"}, gmt1);
        QCOMPARE(s.codigo, 1);
        // The No answer is given before anything reaches the device: the simulator counts zero
        // requests.
        QCOMPARE(r.sim->peticionesRecibidas(), 0);
        QVERIFY(s.err.contains(QStringLiteral("¿Desea configurar manualmente el Sensor con la hora LOCAL: ")));

        const QDateTime ahora = QDateTime::currentDateTimeUtc();
        s = r.cli({"--yes", "set-clock"}, gmt1);
        QCOMPARE(s.codigo, 0);
        const QDateTime reloj = r.sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.reloj; });
        // The device clock must be within 10 s of the UTC time taken just before the run, which
        // allows for the run's own duration.
        QVERIFY2(qAbs(ahora.secsTo(reloj)) <= 10, qPrintable(reloj.toString(Qt::ISODate)));
        // Both labels in the general form, one hour apart.
        const QStringList lineas = s.out.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lineas.size(), 2);
        QVERIFY(lineas.at(0).startsWith(QStringLiteral("Hora Local: ")));
        QVERIFY(lineas.at(1).startsWith(QStringLiteral("Hora UTC: ")));
        const QLocale es(QStringLiteral("es_ES"));
        // The expected format is the Spanish short date plus a 24-hour time, the form the run is
        // expected to print.
        const QString formato = es.dateFormat(QLocale::ShortFormat) + QStringLiteral(" H:mm:ss");
        const QDateTime local = es.toDateTime(lineas.at(0).section(QStringLiteral(": "), 1), formato);
        const QDateTime utc = es.toDateTime(lineas.at(1).section(QStringLiteral(": "), 1), formato);
        // Local minus UTC is 3600 s, for example 12:35:20 against 11:35:20.
        QCOMPARE(utc.secsTo(local), 3600);
    }

    // Checks that test-local waits its full power-up and reading time, prints the name of the one
    // file it stores, and reports success.
    void testLocal()
    {
        RegistradorCli r;
        r.entrar();
        QElapsedTimer reloj;
        reloj.start();
        const Salida s = r.cli({"test-local"});
        QCOMPARE(s.codigo, 0);
        // 1 s of power-up and 4 s more, at the scale the run was given.
        const double escala = qEnvironmentVariable("ZNT_WAIT_SCALE", QStringLiteral("1")).toDouble();
        QVERIFY2(reloj.elapsed() >= qint64(5000 * escala), qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(s.out, QStringLiteral("test_1.csv\n"));
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("Operación ejecutada CORRECTAMENTE."));
        QVERIFY(s.err.contains(QStringLiteral("Alimentando sensor y esperando 1 segundos para leer ...")));
    }

    // Each row sets the send mode, the per-channel results in the device's report, the files
    // stored beforehand and the expected outcome.
    void testEnvio_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QStringList>("ficheros");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("salida");
        QTest::addColumn<QString>("final");
        const QStringList uno{"a.csv"};
        const QStringList ordenes{"CUSTOMGETFILES", "CUSTOMFORCESEND", "CUSTOMGETFILES"};
        // One FTP channel that succeeded: exit 0, nothing on stdout.
        QTest::newRow("sent") << "ftp" << "true" << uno << 0 << "" << "Operación ejecutada CORRECTAMENTE.";
        // A channel that failed: the report goes to stderr and the run is not a success.
        QTest::newRow("one channel failed") << "mqttftp" << "true,false" << uno << 1 << ""
                                            << "Operación ejecutada CORRECTAMENTE de forma PARCIAL";
        // Two stored files stop the test before any send: exit 1, and the blocking names go to
        // stdout.
        QTest::newRow("two files") << "ftp" << "true" << QStringList{"a.csv", "b.csv"} << 1 << "a.csv\nb.csv\n"
                                   << "ERROR. Para poder efectuar un test de envío debe haber sólo 1 fichero almacenado "
                                      "localmente.";
    }
    // Writes the send mode both into the configuration and into report fields 5 and 6 so the
    // report matches the mode, stores the files, then checks the output and the exact order of
    // commands.
    void testEnvio()
    {
        QFETCH(QString, modo);
        QFETCH(QString, resultado);
        QFETCH(QStringList, ficheros);
        QFETCH(int, codigo);
        QFETCH(QString, salida);
        QFETCH(QString, final);
        RegistradorCli r;
        r.entrar();
        r.sim->conDispositivo([&](DispositivoSimulado &d) {
            d.setValor(QStringLiteral("SENSOR_sendMode"), modo);
            d.herramientas.reporte[5] = modo;
            d.herramientas.reporte[6] = resultado;
            for (const QString &f : ficheros)
                d.ficheros.anadir(f, "1");
        });
        const Salida s = r.cli({"test-send"});
        QCOMPARE(s.codigo, codigo);
        QCOMPARE(s.out, salida);  // no file left, or the files that stopped it
        QCOMPARE(s.ultimaLineaErr(), final);
        // With exactly one file the run lists the files, forces the send, lists them again and
        // then asks for the report of its mode; any other count stops after the first listing.
        const QStringList ordenes = ficheros.size() == 1 ? QStringList{"CUSTOMGETFILES", "CUSTOMFORCESEND", "CUSTOMGETFILES",
                                                                       "CUSTOMGETREPORT," + modo}
                                                         : QStringList{"CUSTOMGETFILES"};
        QCOMPARE(r.ordenes(), ordenes);
    }
};

ZNT_PRUEBA(TstCliHerramientas)
#include "tst_cli_herramientas.moc"
