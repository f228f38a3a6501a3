// "Inicializar Sensor" in the window: the type's dialog, the procedure against the simulated
// logger, the labels and the configuration write that follows.
#include "Simulador.h"
#include "app/FVelkor.h"
#include "base/Espera.h"
#include "support/Demo.h"
#include "support/Guiones.h"
#include "support/VentanaPrueba.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include "support/Pruebas.h"

#include <QtTest>

namespace {
// Once a modal dialog is up, types the texts into its fields and presses the button.
void responderDialogo(const QList<QPair<QString, QString>> &textos, const QString &boton, QString *visto)
{
    auto *sondeo = new QTimer;
    sondeo->setInterval(20);
    QObject::connect(sondeo, &QTimer::timeout, sondeo, [=] {
        QWidget *dialogo = QApplication::activeModalWidget();
        if (!dialogo)
            return;
        sondeo->stop();
        sondeo->deleteLater();
        *visto = dialogo->objectName();
        for (const auto &[campo, valor] : textos)
            dialogo->findChild<QLineEdit *>(campo)->setText(valor);
        QTest::mouseClick(dialogo->findChild<QPushButton *>(boton), Qt::LeftButton);
    });
    sondeo->start();
}
} // namespace

class TstFVelkorSensor : public QObject, VentanaPrueba
{
    Q_OBJECT

    QString texto(const char *nombre) { return campo<QLabel>(nombre)->text(); }

private slots:
    void init()
    {
        // Answers late enough that a loaded machine cannot take them for the echo the link
        // drops right after writing.
        Fallos f;
        f.retardoMs = 200;
        arrancarSimulador(QString(), f);
    }
    void cleanup() { cerrar(); }

    void inicializar_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("corriente");
        QTest::addColumn<QString>("dialogo");
        QTest::addColumn<QStringList>("tecleado");  // field, text, field, text...
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QStringList>("etiquetas");  // LInitRealDistance, LinitMeasuredDistance, LZNT_ADCFACTOR
        QTest::addColumn<QString>("final");          // status line afterwards
        QTest::addColumn<int>("recargas");
        QTest::newRow("pressure") << "waterpressure" << "12" << "FSensorPresion"
                                  << QStringList{"TSensorRango", "10", "TSENSOROFFSET", "4", "TSENSORSPAN", "16",
                                                 "TDISTANCIA", "3.2"}
                                  << "BAceptarCancelar_0" << QStringList{"3.20", "5.00", "1"}
                                  << "Operación ejecutada CORRECTAMENTE" << 2;
        QTest::newRow("radar") << "radar" << "16.2" << "FSensorRadar"
                               << QStringList{"TSensorRango", "8", "TSENSOROFFSET", "4", "TSENSORSPAN", "16",
                                              "TDISTANCIA", "2", "TColumna", "3"}
                               << "BAceptarCancelar_0" << QStringList{"2", "3", "0.987654320987654"}
                               << "Operación ejecutada CORRECTAMENTE" << 2;
        QTest::newRow("radar factor out") << "radar" << "17" << "FSensorRadar"
                               << QStringList{"TSensorRango", "8", "TSENSOROFFSET", "4", "TSENSORSPAN", "16",
                                              "TDISTANCIA", "2", "TColumna", "3"}
                               << "BAceptarCancelar_0" << QStringList{"2", "3", ""}
                               << "Operación ejecutada con ERROR" << 0;
        QTest::newRow("cancelled") << "radar" << "16.2" << "FSensorRadar" << QStringList{}
                                   << "BAceptarCancelar_1" << QStringList{"12.35", "3.20", ""} << "" << 0;
    }
    void inicializar()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, corriente);
        QFETCH(QString, dialogo);
        QFETCH(QStringList, tecleado);
        QFETCH(QString, boton);
        QFETCH(QStringList, etiquetas);
        QFETCH(QString, final);
        QFETCH(int, recargas);
        QString config = configuracionDemo();
        config.replace(QLatin1String("SENSOR_type:waterpressure"), QLatin1String("SENSOR_type:") + tipo);
        sim->setConfiguracion(config);
        sim->conDispositivo([&](DispositivoSimulado &d) { d.herramientas.camposEstado[2] = corriente; });
        abrirVentana();
        entrar();
        QCOMPARE(estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        QVERIFY(v->configuracion().botonCalibrar()->isVisible());
        // The demo's own calibration, as read (no reading fills the ADC factor).
        QCOMPARE((QStringList{texto("LInitRealDistance"), texto("LinitMeasuredDistance"), texto("LZNT_ADCFACTOR")}),
                 (QStringList{"12.35", "3.20", ""}));

        QList<QPair<QString, QString>> textos;
        for (int i = 0; i + 1 < tecleado.size(); i += 2)
            textos.append({tecleado.at(i), tecleado.at(i + 1)});
        QString visto;
        responderDialogo(textos, boton, &visto);
        const int recargasAntes = sim->recargas();
        pulsar(v->configuracion().botonCalibrar());

        QCOMPARE(visto, dialogo);
        QCOMPARE((QStringList{texto("LInitRealDistance"), texto("LinitMeasuredDistance"), texto("LZNT_ADCFACTOR")}),
                 etiquetas);
        QCOMPARE(estado(), final);
        QCOMPARE(sim->recargas() - recargasAntes, recargas);
        if (recargas)
            QCOMPARE(sim->valor(QStringLiteral("SENSOR_initColumn")), etiquetas.at(1));
        else
            QCOMPARE(sim->valor(QStringLiteral("SENSOR_initColumn")), QStringLiteral("3.20"));
        QVERIFY(v->configuracion().botonLeer()->isEnabled());
        QVERIFY(v->configuracion().botonCalibrar()->isEnabled());
    }

    // Closing the window during the power-up wait: the window stays until the procedure has
    // powered the sensor down, then closes by itself.
    void cierreDuranteAlimentacion()
    {
        QString config = configuracionDemo();
        config.replace(QLatin1String("SENSOR_secondsDAC3:5"), QLatin1String("SENSOR_secondsDAC3:15"));
        sim->setConfiguracion(config);
        abrirVentana();
        entrar();
        QCOMPARE(estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        QCOMPARE(campo<QComboBox>("CSENSORTIEMPO")->currentText(), QStringLiteral("15"));
        escalaEsperas = 0.05;  // the 15 s power-up takes 0.75 s

        QString visto;
        responderDialogo({{"TSensorRango", "10"}, {"TSENSOROFFSET", "4"}, {"TSENSORSPAN", "16"}, {"TDISTANCIA", "3.2"}},
                         QStringLiteral("BAceptarCancelar_0"), &visto);
        // Once the sensor is powered, the user closes the window.
        bool cerradaAlPedirlo = true;
        bool alimentadoAlCerrar = false;
        QTimer sondeo;
        sondeo.setInterval(10);
        connect(&sondeo, &QTimer::timeout, this, [&] {
            if (!sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.sensorAlimentado; }))
                return;
            sondeo.stop();
            alimentadoAlCerrar = true;
            cerradaAlPedirlo = v->close();
        });
        sondeo.start();
        pulsar(v->configuracion().botonCalibrar());

        QCOMPARE(visto, QStringLiteral("FSensorPresion"));
        QVERIFY(alimentadoAlCerrar);
        QVERIFY(!cerradaAlPedirlo);
        // The procedure ran to its end: powered down, calibration written, window still there.
        QCOMPARE(sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesAlimentacion; }),
                 (QStringList{"1", "0"}));
        QVERIFY(!sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.sensorAlimentado; }));
        QCOMPARE(sim->valor(QStringLiteral("SENSOR_initColumn")), QStringLiteral("5.00"));
        QVERIFY(v->isVisible());
        QVERIFY(v->windowTitle().contains(QStringLiteral("cerrando al terminar")));
        // Then it closes by itself, and a close now is not held.
        QTRY_VERIFY(!v->isVisible());
        QVERIFY(!v->operacionEnCurso());
    }

    // With no operation running the window closes at once.
    void cierreSinOperacion()
    {
        abrirVentana();
        QVERIFY(v->close());
        QVERIFY(!v->isVisible());
    }
};

ZNT_PRUEBA(TstFVelkorSensor)
#include "tst_fvelkor_sensor.moc"
