// znt-cli test-local and test-send, run as a program against the simulated logger.
// Pauses run at full length here, so the cases are few.
#include "Simulador.h"
#include "support/Demo.h"
#include "support/Programa.h"

#include <QFile>
#include "support/Pruebas.h"

#include <QtTest>

// Each test gets a fresh simulated logger from init, and cleanup destroys it. Login state, stored
// files and the recorded command list never carry over from one case to the next.
class TstCliPruebas : public QObject
{
    Q_OBJECT
    std::unique_ptr<Simulador> sim;
    QString puerto;

    // Runs the login verb with the password given through ZNT_PASSWORD in the child's environment
    // and returns only its exit status. Tests expect 0 before any verb that needs a session.
    int login() { return ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "1234")).codigo; }
    QStringList ordenes()
    {
        // The lambda runs through conDispositivo and collects the first member of each pair in
        // ordenesVistas. These are the command names the device received, in the order it received
        // them.
        return sim->conDispositivo([](DispositivoSimulado &d) {
            QStringList n;
            for (const auto &o : std::as_const(d.herramientas.ordenesVistas))
                n.append(o.first);
            return n;
        });
    }
    // Sets the send mode in two places so they agree: the SENSOR_sendMode configuration value, and
    // field 5 of the report the simulated device returns.
    void conModoEnvio(const QString &modo)
    {
        sim->conDispositivo([&](DispositivoSimulado &d) {
            d.setValor(QStringLiteral("SENSOR_sendMode"), modo);
            d.herramientas.reporte[5] = modo;
        });
    }

private slots:
    void init()
    {
        // A sensor whose power-up takes 1 second.
        QString texto = configuracionDemo();
        // Lowers the demo configuration's 5-second power-up to 1 second. testLocal then takes
        // about 5 s: 1 s of power-up plus the 4 s its timing check counts on.
        texto.replace(QLatin1String("SENSOR_secondsDAC3:5"), QLatin1String("SENSOR_secondsDAC3:1"));
        sim = std::make_unique<Simulador>();
        sim->setConfiguracion(texto);
        // The device runs in its own thread so the CLI subprocess started by ejecutar can talk to
        // it while the test waits. The port path is taken once it has started.
        sim->iniciarEnHilo();
        puerto = sim->rutaDispositivo();
    }
    void cleanup() { sim.reset(); }

    void testLocal()
    {
        QCOMPARE(login(), 0);
        QElapsedTimer reloj;
        reloj.start();
        const Salida s = ejecutar({"--port", puerto, "test-local"});
        QCOMPARE(s.codigo, 0);
        // Only a lower bound is checked, so a slow machine cannot make this case fail.
        QVERIFY2(reloj.elapsed() >= 5000, "1 s of power-up and 4 s more");
        QCOMPARE(s.out, QStringLiteral("test_1.csv\n"));
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("Operación ejecutada CORRECTAMENTE."));
        QVERIFY(s.err.contains(QStringLiteral("Alimentando sensor y esperando 1 segundos para leer ...")));
    }

    void testLocalSinLogin()
    {
        // Without a login the run exits with 3, and ordenes() staying empty shows that no command
        // reached the device.
        const Salida s = ejecutar({"--port", puerto, "test-local"});
        QCOMPARE(s.codigo, 3);
        QVERIFY(ordenes().isEmpty());
    }

    void testEnvio_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("final");
        // Field 6 of the report holds one true/false per channel. "true,false" for mqttftp means
        // one channel failed, and the run then exits with 1 instead of 0.
        QTest::newRow("sent") << "ftp" << "true" << 0 << "Operación ejecutada CORRECTAMENTE.";
        // A channel that failed: the report goes to stderr and the run is not a success.
        // The report comes before the status line.
        QTest::newRow("one channel failed") << "mqttftp" << "true,false" << 1
                                            << "Operación ejecutada CORRECTAMENTE de forma PARCIAL";
    }
    void testEnvio()
    {
        QFETCH(QString, modo);
        QFETCH(QString, resultado);
        QFETCH(int, codigo);
        QFETCH(QString, final);
        QCOMPARE(login(), 0);
        conModoEnvio(modo);
        sim->conDispositivo([&](DispositivoSimulado &d) {
            // Exactly one stored file, the number test-send accepts.
            d.ficheros.anadir(QStringLiteral("a.csv"), "1");
            d.herramientas.reporte[6] = resultado;
        });
        const Salida s = ejecutar({"--port", puerto, "test-send"});
        QCOMPARE(s.codigo, codigo);
        QVERIFY(s.out.isEmpty());  // no file left
        QCOMPARE(s.ultimaLineaErr(), final);
        // First the files are listed, then the send is forced, then the files are listed again.
        // The empty stdout shows that none was left. Last comes the report, with the mode after a
        // comma.
        QCOMPARE(ordenes(), (QStringList{"CUSTOMGETFILES", "CUSTOMFORCESEND", "CUSTOMGETFILES",
                                         "CUSTOMGETREPORT," + modo}));
    }

    void testEnvioConDosFicheros()
    {
        QCOMPARE(login(), 0);
        sim->conDispositivo([](DispositivoSimulado &d) {
            d.ficheros.anadir(QStringLiteral("a.csv"), "1");
            d.ficheros.anadir(QStringLiteral("b.csv"), "2");
        });
        const Salida s = ejecutar({"--port", puerto, "test-send"});
        // With two stored files the run prints both names on stdout, exits with 1 and never sends
        // CUSTOMFORCESEND.
        QCOMPARE(s.codigo, 1);
        QCOMPARE(s.out, QStringLiteral("a.csv\nb.csv\n"));
        QCOMPARE(s.ultimaLineaErr(),
                 QStringLiteral("ERROR. Para poder efectuar un test de envío debe haber sólo 1 fichero almacenado localmente."));
        QVERIFY(!ordenes().contains(QStringLiteral("CUSTOMFORCESEND")));
    }
};

ZNT_PRUEBA(TstCliPruebas)
#include "tst_cli_pruebas.moc"
