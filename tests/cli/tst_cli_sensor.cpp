// znt-cli init-sensor against the simulated logger: it measures, writes the calibration and
// reloads, and get-config shows what was kept.
#include "support/RegistradorCli.h"

#include "support/Pruebas.h"

#include <QtTest>

namespace {
// Spanish locale for every init-sensor run. Decimals such as "3,2" are passed with a comma, and
// the printed ADC factor is compared with its dot turned into a comma.
const QStringList coma{"LC_ALL=es_ES.UTF-8"};
const QString correcto = QStringLiteral("Operación ejecutada CORRECTAMENTE");

// The configuration lines of a calibration key, as get-config prints them.
QStringList calibracion(const QString &salida)
{
    // A line is kept when the text before its first colon is one of these keys. The result
    // therefore follows get-config's order, not this list's: the pressure row expects range, span,
    // offset.
    static const QStringList claves{"SENSOR_range", "SENSOR_offset", "SENSOR_span", "SENSOR_initDistance",
                                    "SENSOR_initColumn", "ZNT_adcFactor"};
    QStringList r;
    for (const QString &linea : salida.split(QLatin1Char('\n')))
        if (claves.contains(linea.section(QLatin1Char(':'), 0, 0)))
            r.append(linea);
    return r;
}

} // namespace

// Each row builds a logged-in RegistradorCli with the demo configuration for one sensor type and
// sets the measured current. It then runs init-sensor and checks the status, the last stderr line,
// the power commands sent and the calibration kept.
class TstCliSensor : public QObject
{
    Q_OBJECT

private slots:
    // init-sensor measures, writes the calibration and reloads; get-config shows what was kept.
    // A refused value, a sensor that cannot be initialised or a failed step leaves the
    // calibration as it was; the power-down follows a power-up that was tried.
    void iniciarSensor_data()
    {
        // tipo selects the demo configuration through configuracionDemoCon. corriente becomes
        // status field 2 of the simulated device.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("corriente");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("final");        // the last line on stderr
        QTest::addColumn<QStringList>("guardada");  // calibration lines of get-config afterwards; none: unchanged
        // The power states the run sent, as r.alimentacion() records them. "1","0" is a power-up
        // followed by a power-down. "0" alone appears in the busy row. An empty list means nothing
        // was powered.
        QTest::addColumn<QStringList>("alimentacion");
        const QStringList base{"--range", "8", "--offset", "4", "--span", "16"};
        // Rows that expect both states tried the power-up and so also power down, even when the
        // run fails afterwards.
        const QStringList ambas{"1", "0"};
        // The distance is given as "3,2" under the comma locale and is kept as 3.20. The initial
        // column comes back as 5.00 and the factor as 1.
        QTest::newRow("pressure") << "waterpressure" << "12" << QStringList{"--range", "10", "--offset", "4", "--span", "16",
                                                                            "--distance", "3,2"}
                                  << 0 << correcto
                                  << QStringList{"SENSOR_range:10", "SENSOR_span:16", "SENSOR_offset:4",
                                                 "SENSOR_initDistance:3.20", "SENSOR_initColumn:5.00", "ZNT_adcFactor:1"}
                                  << ambas;
        // The kept factor 0.987654320987654 equals 16 / 16.2, with 16.2 being this row's current.
        QTest::newRow("radar") << "radar" << "16.2" << base + QStringList{"--distance", "2", "--level", "3"} << 0 << correcto
                               << QStringList{"SENSOR_range:8", "SENSOR_span:16", "SENSOR_offset:4", "SENSOR_initDistance:2",
                                              "SENSOR_initColumn:3", "ZNT_adcFactor:0.987654320987654"}
                               << ambas;
        // The expected status 2 also makes the test below have the device answer the power-up
        // command busy.
        QTest::newRow("busy powering up") << "waterpressure" << "12" << base + QStringList{"--distance", "2"} << 2
                                          << "Operación ejecutada con ERROR" << QStringList() << QStringList{"0"};
        // A generic sensor is refused before anything is sent: no power states, no reload,
        // unchanged configuration.
        QTest::newRow("generic sensor") << "generic" << "12" << base + QStringList{"--distance", "2"} << 1
                                        << "znt-cli: el sensor del equipo es un 4-20 mA genérico (SENSOR_type:generic), que "
                                           "no tiene inicialización; no se ha enviado nada"
                                        << QStringList() << QStringList();
        // An option left out is an empty box, refused by the dialog's own check.
        QTest::newRow("pressure without distance") << "waterpressure" << "12" << base << 1
                                                   << "El valor introducido no es numérico. No se realizará la calibración."
                                                   << QStringList() << QStringList();
        // A missing option is refused by the value checks alone, before any power-up.
        QTest::newRow("radar without level") << "radar" << "16.2" << base + QStringList{"--distance", "2"} << 1
                                             << "El valor del NIVEL no es numérico." << QStringList() << QStringList();
        QTest::newRow("radar without range") << "radar" << "16.2" << QStringList{"--offset", "4", "--span", "16", "--level", "3"}
                                             << 1 << "El valor del RANGO del sensor no es numérico." << QStringList()
                                             << QStringList();
        QTest::newRow("level given to a pressure sensor")
            << "waterpressure" << "12" << base + QStringList{"--distance", "2", "--level", "1"} << 1
            << "znt-cli: --level es para un radar; la columna de un sensor de presión se mide" << QStringList() << QStringList();
        // "8,5" is read as 8.5 and refused as not less than 8. Nothing is powered.
        QTest::newRow("radar range 8,5") << "radar" << "16.2"
                                         << QStringList{"--range", "8,5", "--offset", "4", "--span", "16", "--level", "3"} << 1
                                         << "El valor del RANGO del sensor debe ser menor de 8." << QStringList() << QStringList();
        // With 17 mA the sensor is powered on and off, but the run ends with status 1 and the
        // calibration stays as it was.
        QTest::newRow("radar factor out") << "radar" << "17" << base + QStringList{"--distance", "2", "--level", "3"} << 1
                                          << "Operación ejecutada con ERROR" << QStringList() << ambas;
        // 3.99 mA, just under 4, ends in a sensor reading error after a full power cycle, again
        // with nothing saved.
        QTest::newRow("pressure at 3.99 mA") << "waterpressure" << "3.99" << base + QStringList{"--distance", "2"} << 1
                                             << "Operación ejecutada con ERROR en la lectura del SENSOR" << QStringList()
                                             << ambas;
    }
    void iniciarSensor()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, corriente);
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QString, final);
        QFETCH(QStringList, guardada);
        QFETCH(QStringList, alimentacion);
        RegistradorCli r(configuracionDemoCon(tipo));
        r.entrar();
        r.sim->conDispositivo([&](DispositivoSimulado &d) { d.herramientas.camposEstado[2] = corriente; });
        // Only the busy row sets faults. It makes the device answer CUSTOMPOWERSENSOR,1 as busy.
        if (codigo == 2) {
            Fallos f;
            f.ocupadoPorComando.insert(QStringLiteral("CUSTOMPOWERSENSOR,1"), 1);
            r.sim->setFallos(f);
        }
        // Snapshot taken before the run, so rows with an empty guardada can prove the
        // configuration was left exactly as it was and never reloaded.
        const QString antes = r.sim->configuracion();
        const Salida s = r.cli(QStringList{"init-sensor"} + args, coma);
        QCOMPARE(s.codigo, codigo);
        QCOMPARE(s.ultimaLineaErr(), final);
        QCOMPARE(r.alimentacion(), alimentacion);
        if (guardada.isEmpty()) {
            QCOMPARE(r.sim->configuracion(), antes);
            QCOMPARE(r.sim->recargas(), 0);
            return;
        }
        // The factor printed on stdout must match the kept one with its dot turned into a comma.
        // For example, "ZNT_adcFactor:1" expects the line "ADC Factor: 1".
        QVERIFY(s.out.split(QLatin1Char('\n')).contains(QStringLiteral("ADC Factor: ")
                                                         + guardada.last().section(':', 1).replace('.', ',')));
        QCOMPARE(r.sim->recargas(), 2);  // the calibration string, then the whole configuration
        // A separate get-config run reads the calibration back from the device instead of trusting
        // init-sensor's own output.
        const Salida leida = r.cli({"get-config"});
        QCOMPARE(calibracion(leida.out), guardada);
        // The calibration must not change the sensor type.
        QVERIFY(leida.out.contains(QStringLiteral("SENSOR_type:") + tipo));
    }

};

ZNT_PRUEBA(TstCliSensor)
#include "tst_cli_sensor.moc"
