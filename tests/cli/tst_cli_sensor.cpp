// znt-cli init-sensor, run as a program against the simulated logger, and the configuration the
// logger hands back afterwards.
#include "Simulador.h"
#include "support/Demo.h"
#include "support/Programa.h"

#include "support/Pruebas.h"

#include <QtTest>

namespace {
QProcessEnvironment entornoComa()
{
    return entornoCon(QStringLiteral("LC_ALL"), QStringLiteral("es_ES.UTF-8"));
}

// The configuration lines whose key is one of the calibration keys, as get-config prints them.
QStringList calibracion(const QString &salida)
{
    static const QStringList claves{"SENSOR_range", "SENSOR_offset", "SENSOR_span", "SENSOR_initDistance",
                                    "SENSOR_initColumn", "ZNT_adcFactor"};
    QStringList r;
    for (const QString &linea : salida.split(QLatin1Char('\n')))
        if (claves.contains(linea.section(QLatin1Char(':'), 0, 0)))
            r.append(linea);
    return r;
}
} // namespace

class TstCliSensor : public QObject
{
    Q_OBJECT
    std::unique_ptr<Simulador> sim;
    QString puerto;

    QStringList alimentacion()
    {
        return sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesAlimentacion; });
    }
    // Serves the demo configuration with this sensor type and a power-up time of 1 second.
    void servir(const char *tipo, const QString &corriente)
    {
        QString texto = configuracionDemo();
        texto.replace(QLatin1String("SENSOR_secondsDAC3:5"), QLatin1String("SENSOR_secondsDAC3:1"))
            .replace(QLatin1String("SENSOR_type:waterpressure"), QLatin1String("SENSOR_type:") + QLatin1String(tipo));
        sim->setConfiguracion(texto);
        sim->conDispositivo([&](DispositivoSimulado &d) { d.herramientas.camposEstado[2] = corriente; });
        QCOMPARE(ejecutar({"--port", puerto, "login"}, entornoCon("ZNT_PASSWORD", "1234")).codigo, 0);
    }

private slots:
    void init()
    {
        sim = std::make_unique<Simulador>();
        sim->iniciarEnHilo();
        puerto = sim->rutaDispositivo();
    }
    void cleanup() { sim.reset(); }

    void inicializa_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("corriente");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("guardada");  // calibration lines of the next get-config
        QTest::addColumn<QString>("factorMostrado");
        QTest::newRow("pressure") << "waterpressure" << "12"
            << QStringList{"--range", "10", "--offset", "4", "--span", "16", "--distance", "3,2"}
            << QStringList{"SENSOR_range:10", "SENSOR_span:16", "SENSOR_offset:4", "SENSOR_initDistance:3.20",
                           "SENSOR_initColumn:5.00", "ZNT_adcFactor:1"}
            << "ADC Factor: 1";
        QTest::newRow("radar") << "radar" << "16.2"
            << QStringList{"--range", "8", "--offset", "4", "--span", "16", "--distance", "2", "--level", "3"}
            << QStringList{"SENSOR_range:8", "SENSOR_span:16", "SENSOR_offset:4", "SENSOR_initDistance:2",
                           "SENSOR_initColumn:3", "ZNT_adcFactor:0.987654320987654"}
            << "ADC Factor: 0,987654320987654";
    }
    void inicializa()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, corriente);
        QFETCH(QStringList, args);
        QFETCH(QStringList, guardada);
        QFETCH(QString, factorMostrado);
        servir(qPrintable(tipo), corriente);
        const int recargasAntes = sim->recargas();

        const Salida s = ejecutar(QStringList{"--port", puerto, "init-sensor"} + args, entornoComa());
        QVERIFY2(s.codigo == 0, qPrintable(s.err));
        QVERIFY(s.out.split(QLatin1Char('\n')).contains(factorMostrado));
        QCOMPARE(s.ultimaLineaErr(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        QCOMPARE(alimentacion(), (QStringList{"1", "0"}));
        // The calibration string, then the whole configuration, each reloaded.
        QCOMPARE(sim->recargas(), recargasAntes + 2);

        const Salida leida = ejecutar({"--port", puerto, "get-config"});
        QCOMPARE(leida.codigo, 0);
        QCOMPARE(calibracion(leida.out), guardada);
        QVERIFY(leida.out.contains(QStringLiteral("SENSOR_type:") + tipo));
    }

    // init-sensor's status follows the outcome as every verb's does: busy 2, login needed 3,
    // a link that never answered 4; the power-down follows a power-up that was tried.
    void salidas_data()
    {
        QTest::addColumn<QString>("fallo");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QStringList>("alimentacion");
        QTest::newRow("busy reading the configuration") << "GETCONFIG busy" << 2 << QStringList{};
        QTest::newRow("busy powering up") << "CUSTOMPOWERSENSOR busy" << 2 << QStringList{"0"};
        QTest::newRow("login needed") << "login" << 3 << QStringList{};
        QTest::newRow("nothing answers") << "silent" << 4 << QStringList{};
    }
    void salidas()
    {
        QFETCH(QString, fallo);
        QFETCH(int, codigo);
        QFETCH(QStringList, alimentacion);
        servir("waterpressure", QStringLiteral("12"));
        const QString antes = sim->configuracion();
        Fallos f;
        if (fallo == QLatin1String("GETCONFIG busy"))
            f.ocupadoPorComando.insert(QStringLiteral("GETCONFIG"), 1);
        else if (fallo == QLatin1String("CUSTOMPOWERSENSOR busy"))
            f.ocupadoPorComando.insert(QStringLiteral("CUSTOMPOWERSENSOR,1"), 1);
        else if (fallo == QLatin1String("login"))
            f.loginPorComando.insert(QStringLiteral("GETCONFIG"), 1);
        f.silencio = fallo == QLatin1String("silent");
        sim->setFallos(f);
        const Salida s = ejecutar({"--port", puerto, "init-sensor", "--range", "10", "--offset", "4", "--span", "16",
                                   "--distance", "2"},
                                  entornoComa());
        QCOMPARE(s.codigo, codigo);
        QCOMPARE(this->alimentacion(), alimentacion);
        QCOMPARE(sim->configuracion(), antes);
    }

    // Refused values and failed runs exit 1 and leave the stored calibration as it was.
    void rechazada_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("corriente");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("motivo");        // the last line on stderr
        QTest::addColumn<QStringList>("alimentacion");
        const QStringList base{"--range", "8", "--offset", "4", "--span", "16"};
        QTest::newRow("generic sensor") << "generic" << "12" << base + QStringList{"--distance", "2"}
                                        << "znt-cli: el sensor del equipo es un 4-20 mA genérico (SENSOR_type:generic), que no "
                                           "tiene inicialización; no se ha enviado nada"
                                        << QStringList{};
        // An option left out is an empty box, refused by the dialog's own check.
        QTest::newRow("pressure without distance") << "waterpressure" << "12" << base
                                                   << "El valor introducido no es numérico. No se realizará la calibración."
                                                   << QStringList{};
        QTest::newRow("radar without level") << "radar" << "16.2" << base + QStringList{"--distance", "2"}
                                             << "El valor del NIVEL no es numérico." << QStringList{};
        QTest::newRow("radar without range") << "radar" << "16.2" << QStringList{"--offset", "4", "--span", "16", "--level", "3"}
                                             << "El valor del RANGO del sensor no es numérico." << QStringList{};
        QTest::newRow("level given to a pressure sensor") << "waterpressure" << "12" << base + QStringList{"--distance", "2", "--level", "1"}
                                                          << "znt-cli: --level es para un radar; la columna de un sensor de presión se mide"
                                                          << QStringList{};
        QTest::newRow("radar range 8,5") << "radar" << "16.2"
                                         << QStringList{"--range", "8,5", "--offset", "4", "--span", "16", "--level", "3"}
                                         << "El valor del RANGO del sensor debe ser menor de 8." << QStringList{};
        QTest::newRow("radar factor out") << "radar" << "17"
                                          << base + QStringList{"--distance", "2", "--level", "3"}
                                          << "Operación ejecutada con ERROR" << QStringList{"1", "0"};
        QTest::newRow("pressure at 3.99 mA") << "waterpressure" << "3.99" << base + QStringList{"--distance", "2"}
                                             << "Operación ejecutada con ERROR en la lectura del SENSOR"
                                             << QStringList{"1", "0"};
    }
    void rechazada()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, corriente);
        QFETCH(QStringList, args);
        QFETCH(QString, motivo);
        QFETCH(QStringList, alimentacion);
        servir(qPrintable(tipo), corriente);
        const QString antes = sim->configuracion();

        const Salida s = ejecutar(QStringList{"--port", puerto, "init-sensor"} + args, entornoComa());
        QCOMPARE(s.codigo, 1);
        QCOMPARE(s.ultimaLineaErr(), motivo);
        QCOMPARE(this->alimentacion(), alimentacion);
        QCOMPARE(sim->configuracion(), antes);
    }
};

ZNT_PRUEBA(TstCliSensor)
#include "tst_cli_sensor.moc"
