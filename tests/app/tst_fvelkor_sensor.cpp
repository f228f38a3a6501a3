// "Inicializar Sensor" in the window: the type's dialog, the procedure against the simulated
// logger, the labels and the configuration write that follows.
#include "base/Espera.h"
#include "protocol/Mensajes.h"
#include "support/Demo.h"
#include "support/Dialogos.h"
#include "support/Pruebas.h"
#include "support/VentanaPrueba.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// Once a modal dialog is up, types the texts into its fields (field, text, field, text...) and
// presses the button.
void responderDialogo(const QStringList &textos, const QString &boton, QString *visto)
{
    alAbrirseDialogo([=](QWidget *dialogo) {
        *visto = dialogo->objectName();
        for (int i = 0; i + 1 < textos.size(); i += 2)
            dialogo->findChild<QLineEdit *>(textos.at(i))->setText(textos.at(i + 1));
        QTest::mouseClick(dialogo->findChild<QPushButton *>(boton), Qt::LeftButton);
        return true;
    });
}
} // namespace

class TstFVelkorSensor : public QObject, VentanaPrueba
{
    Q_OBJECT

    QStringList rotulos()
    {
        return {campo<QLabel>("LInitRealDistance")->text(), campo<QLabel>("LinitMeasuredDistance")->text(),
                campo<QLabel>("LZNT_ADCFACTOR")->text()};
    }
    void entrarCon(const QString &de, const QString &a)
    {
        sim->setConfiguracion(configuracionDemo().replace(de, a));
        abrirVentana();
        entrar();
        QCOMPARE(estado(), lineaEstado(Accion::Login, Desenlace::Correcto));
    }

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
        QTest::addColumn<int>("final");              // the outcome's kind
        QTest::addColumn<int>("recargas");
        QTest::newRow("pressure") << "waterpressure" << "12" << "FSensorPresion"
                                  << QStringList{"TSensorRango", "10", "TSENSOROFFSET", "4", "TSENSORSPAN", "16",
                                                 "TDISTANCIA", "3.2"}
                                  << "BAceptarCancelar_0" << QStringList{"3.20", "5.00", "1"}
                                  << int(Desenlace::Correcto) << 2;
        QTest::newRow("radar") << "radar" << "16.2" << "FSensorRadar"
                               << QStringList{"TSensorRango", "8", "TSENSOROFFSET", "4", "TSENSORSPAN", "16",
                                              "TDISTANCIA", "2", "TColumna", "3"}
                               << "BAceptarCancelar_0" << QStringList{"2", "3", "0.987654320987654"}
                               << int(Desenlace::Correcto) << 2;
        QTest::newRow("radar factor out") << "radar" << "17" << "FSensorRadar"
                               << QStringList{"TSensorRango", "8", "TSENSOROFFSET", "4", "TSENSORSPAN", "16",
                                              "TDISTANCIA", "2", "TColumna", "3"}
                               << "BAceptarCancelar_0" << QStringList{"2", "3", ""}
                               << int(Desenlace::Rechazado) << 0;
        QTest::newRow("cancelled") << "radar" << "16.2" << "FSensorRadar" << QStringList{}
                                   << "BAceptarCancelar_1" << QStringList{"12.35", "3.20", ""} << int(Desenlace::Cancelado) << 0;
    }
    void inicializar()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, corriente);
        QFETCH(QString, dialogo);
        QFETCH(QStringList, tecleado);
        QFETCH(QString, boton);
        QFETCH(QStringList, etiquetas);
        QFETCH(int, final);
        QFETCH(int, recargas);
        sim->conDispositivo([&](DispositivoSimulado &d) { d.herramientas.camposEstado[2] = corriente; });
        entrarCon(QStringLiteral("SENSOR_type:waterpressure"), QStringLiteral("SENSOR_type:") + tipo);
        QVERIFY(v->configuracion().botonCalibrar()->isVisible());
        // The demo's own calibration, as read (no reading fills the ADC factor).
        QCOMPARE(rotulos(), (QStringList{"12.35", "3.20", ""}));
        QString visto;
        responderDialogo(tecleado, boton, &visto);
        const int recargasAntes = sim->recargas();
        pulsar(v->configuracion().botonCalibrar());

        QCOMPARE(visto, dialogo);
        QCOMPARE(rotulos(), etiquetas);
        QCOMPARE(estado(), lineaEstado(Accion::InicializarSensor, Desenlace::Tipo(final)));
        QCOMPARE(sim->recargas() - recargasAntes, recargas);
        QCOMPARE(sim->valor(QStringLiteral("SENSOR_initColumn")), recargas ? etiquetas.at(1) : QStringLiteral("3.20"));
        QVERIFY(v->configuracion().botonLeer()->isEnabled());
        QVERIFY(v->configuracion().botonCalibrar()->isEnabled());
    }

    // Closing the window during the power-up wait: the window stays until the procedure has
    // powered the sensor down, then closes by itself; with no operation running it closes at once.
    void cierreDuranteAlimentacion()
    {
        entrarCon(QStringLiteral("SENSOR_secondsDAC3:5"), QStringLiteral("SENSOR_secondsDAC3:15"));
        QCOMPARE(campo<QComboBox>("CSENSORTIEMPO")->currentText(), QStringLiteral("15"));
        escalaEsperas = 0.05;  // the 15 s power-up takes 0.75 s
        QString visto;
        responderDialogo({"TSensorRango", "10", "TSENSOROFFSET", "4", "TSENSORSPAN", "16", "TDISTANCIA", "3.2"},
                         QStringLiteral("BAceptarCancelar_0"), &visto);
        // Once the sensor is powered, the user closes the window.
        std::optional<bool> cerradaAlPedirlo;
        QTimer sondeo;
        connect(&sondeo, &QTimer::timeout, this, [&] {
            if (sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.sensorAlimentado; })) {
                sondeo.stop();
                cerradaAlPedirlo = v->close();
            }
        });
        sondeo.start(10);
        pulsar(v->configuracion().botonCalibrar());

        QCOMPARE(visto, QStringLiteral("FSensorPresion"));
        QVERIFY(cerradaAlPedirlo.has_value() && !*cerradaAlPedirlo);
        // The procedure ran to its end: powered down, calibration written, window still there.
        QCOMPARE(sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesAlimentacion; }), (QStringList{"1", "0"}));
        QCOMPARE(sim->valor(QStringLiteral("SENSOR_initColumn")), QStringLiteral("5.00"));
        QVERIFY(v->isVisible());
        QVERIFY(v->windowTitle().contains(QStringLiteral("cerrando al terminar")));
        QTRY_VERIFY(!v->isVisible());
        QVERIFY(!v->operacionEnCurso());
        v->show();
        QVERIFY(v->close());
        QVERIFY(!v->isVisible());
    }
};

ZNT_PRUEBA(TstFVelkorSensor)
#include "tst_fvelkor_sensor.moc"
