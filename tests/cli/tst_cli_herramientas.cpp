// znt-cli sensor power, clock and status verbs, run as a program against the simulated logger.
#include "Simulador.h"
#include "support/Demo.h"
#include "support/Programa.h"

#include <QFile>
#include <QProcess>
#include <QJsonDocument>
#include <QJsonObject>
#include "support/Pruebas.h"

#include <QtTest>

class TstCliHerramientas : public QObject
{
    Q_OBJECT
    std::unique_ptr<Simulador> sim;
    QString puerto;

    int login() { return ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "1234")).codigo; }
    QStringList alimentacion()
    {
        return sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesAlimentacion; });
    }
    static QProcessEnvironment entorno(const QString &zona)
    {
        QProcessEnvironment e = entornoCon(QStringLiteral("LC_ALL"), QStringLiteral("es_ES.UTF-8"));
        e.insert(QStringLiteral("TZ"), zona);
        return e;
    }

private slots:
    void init()
    {
        // A radar whose power-up takes 1 second.
        QString texto = configuracionDemo();
        texto.replace(QLatin1String("SENSOR_secondsDAC3:5"), QLatin1String("SENSOR_secondsDAC3:1"))
            .replace(QLatin1String("SENSOR_type:waterpressure"), QLatin1String("SENSOR_type:radar"));
        sim = std::make_unique<Simulador>();
        sim->setConfiguracion(texto);
        sim->iniciarEnHilo();
        puerto = sim->rutaDispositivo();
    }
    void cleanup() { sim.reset(); }

    void status_data()
    {
        QTest::addColumn<QString>("config");  // served instead of the demo radar when not empty
        QTest::newRow("demo radar") << QString();
        QTest::newRow("minimal configuration") << "SENSOR_type:radar\r\nSENSOR_secondsDAC3:1\r\n";
    }
    void status()
    {
        QFETCH(QString, config);
        if (!config.isEmpty())
            sim->setConfiguracion(config);
        QCOMPARE(login(), 0);
        const Salida s = ejecutar({"--port", puerto, "status"}, entorno(QStringLiteral("Europe/Madrid")));
        QCOMPARE(s.codigo, 0);
        // The window's captions, in its order; a radar's distance row reads "Nivel:".
        QCOMPARE(s.out, QStringLiteral("Cobertura GSM: 18\nRegistro Red: RED UNO\nNivel Pilas: 3,6\nNivel: 2,35\n"
                                       "Hora Local: 05/12/2026 12:35:20\nHora UTC: 05/12/2026 11:35:20\n"
                                       "Num. Transm: 57\nEstado SIM: OK\n"));
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        QCOMPARE(alimentacion(), (QStringList{"1", "0"}));
    }

    void statusEnIngles()
    {
        QCOMPARE(login(), 0);
        const Salida s = ejecutar({"--english", "--port", puerto, "status"}, entorno(QStringLiteral("Europe/Madrid")));
        QCOMPARE(s.codigo, 0);
        QVERIFY2(s.out.startsWith(QStringLiteral("GSM Coverage: 18\nNetwork reg: RED UNO\nBattery level: 3,6\nLevel: 2,35\n")),
                 qPrintable(s.out));
        QVERIFY(s.out.endsWith(QStringLiteral("\nNum. of Tr.: 57\nSIM Status: OK\n")));
    }

    void statusSinLecturaDelSensor()
    {
        QCOMPARE(login(), 0);
        sim->conDispositivo([](DispositivoSimulado &d) { d.herramientas.camposEstado[3] = QStringLiteral("-1000.00"); });
        const Salida s = ejecutar({"--port", puerto, "status"}, entorno(QStringLiteral("Europe/Madrid")));
        QCOMPARE(s.codigo, 1);
        QVERIFY(s.out.contains(QStringLiteral("\nNivel: ERROR\n")));
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("Operación ejecutada con ERROR en la lectura del SENSOR"));
    }

    // A device that answers without any configuration key is not read as an empty configuration.
    void statusSinConfiguracion()
    {
        sim->setConfiguracion(QString());
        QCOMPARE(login(), 1);  // logged in; the configuration read that follows it fails
        const Salida s = ejecutar({"--port", puerto, "status"}, entorno(QStringLiteral("Europe/Madrid")));
        QCOMPARE(s.codigo, 1);
        QVERIFY(s.out.isEmpty());
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("Operación ejecutada con ERROR"));
        QVERIFY(alimentacion().isEmpty());
    }

    void statusSinLogin()
    {
        const Salida s = ejecutar({"--port", puerto, "status"});
        QCOMPARE(s.codigo, 3);
        QVERIFY(s.out.isEmpty());
        QVERIFY(alimentacion().isEmpty());
    }

    // The logger vanishes while its sensor is powered: no power-down can follow, and the run
    // ends on the link's failure, saying last that the sensor may still be powered.
    void statusConEnlacePerdido()
    {
        QCOMPARE(login(), 0);
        QProcess p;
        p.setProcessEnvironment(entorno(QStringLiteral("Europe/Madrid")));
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral(ZNT_CLI), {"--port", puerto, "--json", "status"});
        QVERIFY(p.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(alimentacion(), QStringList{"1"}, 20000);
        // The power-up's answer goes out 50 ms after it came; the reading is asked 2 s after it.
        QTest::qWait(300);
        Fallos f;
        f.desconectar = true;
        sim->setFallos(f);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 4);
        const QStringList err = QString::fromUtf8(p.readAllStandardError()).trimmed().split(QLatin1Char('\n'));
        QCOMPARE(err.last(), QStringLiteral("Operación ejecutada con ERROR. Se ha perdido la comunicación y el sensor puede "
                                            "seguir alimentado: cuando vuelva la comunicación, desactive la alimentación "
                                            "del sensor."));
        // A script reads the same from the document.
        const QJsonObject doc = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        // Cut in the middle of an answer or before one: the link's failure either way (exit 4).
        const QString desenlace = doc.value(QStringLiteral("outcome")).toString();
        QVERIFY2(desenlace == QLatin1String("link-failed") || desenlace == QLatin1String("malformed"), qPrintable(desenlace));
        QCOMPARE(doc.value(QStringLiteral("status")).toString(), err.last());
        QCOMPARE(alimentacion(), QStringList{"1"});
    }

    void power_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("conLogin");
        QTest::addColumn<int>("ocupado");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("vistas");
        QTest::newRow("on") << QStringList{"on"} << true << 0 << 0 << QStringList{"1"};
        QTest::newRow("off") << QStringList{"off"} << true << 0 << 0 << QStringList{"0"};
        QTest::newRow("busy") << QStringList{"on"} << true << 1 << 2 << QStringList{};
        QTest::newRow("login needed") << QStringList{"off"} << false << 0 << 3 << QStringList{};
        QTest::newRow("neither on nor off") << QStringList{"1"} << true << 0 << 64 << QStringList{};
        QTest::newRow("nothing to do") << QStringList{} << true << 0 << 64 << QStringList{};
    }
    void power()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, conLogin);
        QFETCH(int, ocupado);
        QFETCH(int, codigo);
        QFETCH(QStringList, vistas);
        if (conLogin)
            QCOMPARE(login(), 0);
        Fallos f;
        f.ocupadoProximas = ocupado;
        sim->setFallos(f);
        const Salida s = ejecutar(QStringList{"--port", puerto, "power"} + args);
        QCOMPARE(s.codigo, codigo);
        QCOMPARE(alimentacion(), vistas);
    }

    void setClock()
    {
        QCOMPARE(login(), 0);
        // Without --yes and without a terminal the question is answered No.
        const int antes = sim->peticionesRecibidas();
        Salida s = ejecutar({"--port", puerto, "set-clock"}, entorno(QStringLiteral("Etc/GMT-1")));
        QCOMPARE(s.codigo, 1);
        QCOMPARE(sim->peticionesRecibidas(), antes);
        QVERIFY(s.err.contains(QStringLiteral("¿Desea configurar manualmente el Sensor con la hora LOCAL: ")));

        const QDateTime ahora = QDateTime::currentDateTimeUtc();
        s = ejecutar({"--port", puerto, "--yes", "set-clock"}, entorno(QStringLiteral("Etc/GMT-1")));
        QCOMPARE(s.codigo, 0);
        const QDateTime reloj = sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.reloj; });
        QVERIFY2(qAbs(ahora.secsTo(reloj)) <= 10, qPrintable(reloj.toString(Qt::ISODate)));
        // Both labels in the general form, one hour apart.
        const QStringList lineas = s.out.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lineas.size(), 2);
        const QLocale es(QStringLiteral("es_ES"));
        const QString formato = es.dateFormat(QLocale::ShortFormat) + QStringLiteral(" H:mm:ss");
        const QDateTime local = es.toDateTime(lineas.at(0).section(QStringLiteral(": "), 1), formato);
        const QDateTime utc = es.toDateTime(lineas.at(1).section(QStringLiteral(": "), 1), formato);
        QVERIFY(lineas.at(0).startsWith(QStringLiteral("Hora Local: ")));
        QVERIFY(lineas.at(1).startsWith(QStringLiteral("Hora UTC: ")));
        QCOMPARE(utc.secsTo(local), 3600);
    }
};

ZNT_PRUEBA(TstCliHerramientas)
#include "tst_cli_herramientas.moc"
