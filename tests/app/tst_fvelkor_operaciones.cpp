// The window's buttons run the shared operations against the simulated logger.
#include "Simulador.h"
#include "app/FVelkor.h"
#include "link/widgets/FBluetooth.h"
#include "protocol/General.h"
#include "support/Demo.h"
#include "support/Guiones.h"
#include "support/VentanaPrueba.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

class TstFVelkorOperaciones : public QObject, VentanaPrueba
{
    Q_OBJECT

private slots:
    void init()
    {
        arrancarSimulador(configuracionDemo());
        abrirVentana();
    }
    void cleanup() { cerrar(); }

    // With no Bluetooth on this computer the device list says so; cancelling it ends the
    // login in error without a byte sent.
    void loginPorBluetoothSinEnlaceEsUnError()
    {
        auto *temporizador = new QTimer(this);
        connect(temporizador, &QTimer::timeout, this, [temporizador] {
            auto *d = qobject_cast<FBluetooth *>(QApplication::activeModalWidget());
            auto *cancelar = d ? d->findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_1")) : nullptr;
            if (!cancelar || !cancelar->isEnabled())
                return;
            temporizador->stop();
            temporizador->deleteLater();
            QTest::mouseClick(cancelar, Qt::LeftButton);
        });
        temporizador->start(20);
        pulsar("BLogin");
        QCOMPARE(estado(), QStringLiteral("Operación ejecutada con ERROR."));
        QCOMPARE(sim->peticionesRecibidas(), 0);
        QVERIFY(control("BLogin")->isEnabled());
        QVERIFY(!control("BGetConfig")->isEnabled());
    }

    void loginLeeLaConfiguracion()
    {
        pulsar("OCOMS_0");
        pulsar("BLogin");
        QCOMPARE(estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        QCOMPARE(control<QLineEdit>("TSIMAPN")->text(), QStringLiteral("internet.demo"));
        QVERIFY(control("BGetConfig")->isEnabled());
        QVERIFY(!v->pagina.cambiosPendientes);
    }

    void editarEscribirYSalir()
    {
        pulsar("OCOMS_0");
        pulsar("BLogin");
        auto *ntp = control<QLineEdit>("TNTP1");
        ntp->setFocus();
        ntp->selectAll();
        QTest::keyClicks(ntp, QStringLiteral("hora.es"));
        QVERIFY(v->pagina.cambiosPendientes);
        ntp->setText(QStringLiteral("hora.año.es"));  // typed keys are ASCII only here
        pulsar("BSetConfig");
        QCOMPARE(estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        QCOMPARE(sim->valor(QStringLiteral("ZNT_TPServer")), QStringLiteral("hora.año.es"));
        QVERIFY(!v->pagina.cambiosPendientes);
        pulsar("BSalirConfig");
        QVERIFY(prompts.preguntas.isEmpty());
        QCOMPARE(estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        QVERIFY(!sim->logueado());
        QVERIFY(control("BLogin")->isEnabled());
        QVERIFY(!control("BGetConfig")->isEnabled());
    }

    void comprobacionFallidaPoneElFoco()
    {
        pulsar("OCOMS_0");
        pulsar("BLogin");
        auto *apn = control<QLineEdit>("TSIMAPN");
        apn->setFocus();
        apn->selectAll();
        QTest::keyClick(apn, Qt::Key_Space);
        const int antes = sim->peticionesRecibidas();
        pulsar("BSetConfig");
        QCOMPARE(prompts.mensajes.size(), 1);
        QCOMPARE(sim->peticionesRecibidas(), antes);
        QCOMPARE(QApplication::focusWidget(), apn);
        QVERIFY(control("BGetConfig")->isEnabled());
    }

    // A threshold the alarm mode hides cannot be left empty: the message's field is shown and focused.
    void umbralOcultoSeMuestraAlFallar()
    {
        QString config = configuracionDemo();
        config.replace(QLatin1String("SENSOR_sendMin:0.50"), QLatin1String("SENSOR_sendMin:"))
            .replace(QLatin1String("SENSOR_hourForSend:8"), QLatin1String("SENSOR_hourForSend:12"));
        sim->setConfiguracion(config);
        pulsar("OCOMS_0");
        pulsar("BLogin");
        auto *minimo = control<QLineEdit>("TSENSORMIN");
        QVERIFY(minimo->isHidden());
        const int antes = sim->peticionesRecibidas();
        pulsar("BSetConfig");
        QCOMPARE(prompts.mensajes, QStringList{"El valor del UMBRAL MÍNIMO para envío no es numérico."});
        QCOMPARE(sim->peticionesRecibidas(), antes);
        QVERIFY(minimo->isVisible());
        QCOMPARE(QApplication::focusWidget(), minimo);
        QCOMPARE(control<QComboBox>("CSENSORUMBRAL")->currentText(), QStringLiteral("off"));
    }

    // A reading that selects a sensor type empties the level shown on the status page.
    void lecturaVaciaElNivel()
    {
        pulsar("OCOMS_0");
        pulsar("BLogin");
        pulsar("LMenu_1");
        pulsar("BLeerEstado");
        QVERIFY(!control<QLabel>("LNivelSensor")->text().isEmpty());
        sim->setConfiguracion(configuracionDemo().replace(QLatin1String("SENSOR_type:waterpressure"),
                                                          QLatin1String("SENSOR_type:radar")));
        pulsar("LMenu_0");
        pulsar("BGetConfig");
        QCOMPARE(estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        QCOMPARE(control<QLabel>("LDistanciaX")->text(), QStringLiteral("Nivel:"));
        QCOMPARE(control<QLabel>("LNivelSensor")->text(), QString());
    }

    void estadoRelojYAlimentacion()
    {
        pulsar("OCOMS_0");
        pulsar("BLogin");
        pulsar("LMenu_1");
        pulsar("BLeerEstado");
        QCOMPARE(estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        QCOMPARE(control<QLabel>("LCobertura")->text(), v->estado.LCobertura);
        QVERIFY(!v->estado.LCobertura.isEmpty());
        QVERIFY(!control<QLabel>("LFechaHoraUTC")->text().isEmpty());
        QVERIFY(!control<QLabel>("LDistanciaX")->text().isEmpty());
        QCOMPARE(sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesAlimentacion; }),
                 (QStringList{"1", "0"}));

        // No: nothing sent, both clock labels as they were.
        const QString local = control<QLabel>("LFechaHora")->text();
        const QString utc = control<QLabel>("LFechaHoraUTC")->text();
        QVERIFY(!local.isEmpty());
        const int enviadas = sim->peticionesRecibidas();
        prompts.respuestas = {false};
        pulsar("BSetHora");
        QCOMPARE(prompts.preguntas.size(), 1);
        QCOMPARE(sim->peticionesRecibidas(), enviadas);
        QCOMPARE(control<QLabel>("LFechaHora")->text(), local);
        QCOMPARE(control<QLabel>("LFechaHoraUTC")->text(), utc);

        prompts.respuestas = {true};
        pulsar("BSetHora");
        QCOMPARE(prompts.preguntas.size(), 2);
        QVERIFY(sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.reloj.isValid(); }));
        QVERIFY(!control<QLabel>("LFechaHoraUTC")->text().isEmpty());

        v->findChild<QWidget *>(QStringLiteral("FPOWER"))->show();
        pulsar("BPowerOnOff_0");
        QVERIFY(sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.sensorAlimentado; }));
        pulsar("BPowerOnOff_1");
        QVERIFY(!sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.sensorAlimentado; }));
    }

    void listarImportarYBorrar()
    {
        sim->conDispositivo([](DispositivoSimulado &d) {
            d.ficheros.anadir(QStringLiteral("a.csv"), QByteArray("1;2\r\n\xb0"));
            d.ficheros.anadir(QStringLiteral("b.txt"), QByteArray("x"));
            d.ficheros.anadir(QStringLiteral("firmware.bin"), QByteArray("z"));
        });
        pulsar("OCOMS_0");
        pulsar("BLogin");
        pulsar("LMenu_1");
        pulsar("BLeerEstado");
        const QString reloj = control<QLabel>("LFechaHora")->text();
        QVERIFY(!reloj.isEmpty());
        pulsar("BGetFileList");
        auto *lista = control<QListWidget>("LFicheros");
        QCOMPARE(lista->count(), 2);
        QCOMPARE(control<QLabel>("LLISTA")->text(), QStringLiteral("Ficheros de datos en sensor (2)"));
        QVERIFY(control("BImportar_1")->isEnabled());
        pulsar("BImportar_1");  // import and delete; the clock question after it is answered No
        QFile a(v->findChild<QLabel *>(QStringLiteral("LDirectorioDatos"))->text().trimmed() + QStringLiteral("/a.csv"));
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), QByteArray("1;2\r\n\xb0"));
        QCOMPARE(sim->conDispositivo([](DispositivoSimulado &d) { return d.ficheros.ficheros.size(); }), 1);
        // The clock question came and was answered No: the clock labels keep their values.
        QVERIFY(prompts.preguntas.last().startsWith(QStringLiteral("¿Desea configurar manualmente el Sensor")));
        QCOMPARE(control<QLabel>("LFechaHora")->text(), reloj);
        prompts.respuestas = {true};
        pulsar("BGetFileList");
        QCOMPARE(lista->count(), 0);
        QVERIFY(!control("BDelFiles")->isEnabled());
    }

    void testLocalYTestEnvio()
    {
        pulsar("OCOMS_0");
        pulsar("BLogin");
        pulsar("LMenu_1");
        pulsar("BTestLocal");
        QCOMPARE(estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE."));
        auto *lista = control<QListWidget>("LFicheros");
        QCOMPARE(lista->count(), 1);
        QCOMPARE(lista->item(0)->text(), QStringLiteral("test_1.csv"));
        QVERIFY(control("BTestEnvio")->isEnabled());
        QVERIFY(control("BImportar_0")->isEnabled());
        pulsar("BTestEnvio");
        QCOMPARE(estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE."));
        QCOMPARE(lista->count(), 0);
        QCOMPARE(control<QLabel>("LLISTA")->text(), QStringLiteral("Ficheros de datos en sensor (0)"));
        // The report follows the send mode read onto the page.
        QCOMPARE(sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.tiposReporte; }),
                 QStringList{"ftp"});
        // Unsaved edits stop a test before anything is sent.
        QTest::keyClicks(control("TNTP2"), QStringLiteral("x"));
        const int enviadas = sim->peticionesRecibidas();
        pulsar("BTestLocal");
        QCOMPARE(sim->peticionesRecibidas(), enviadas);
        QCOMPARE(prompts.mensajes.size(), 1);
    }

    void salirConCambiosPregunta()
    {
        pulsar("OCOMS_0");
        pulsar("BLogin");
        QTest::keyClicks(control("TNTP2"), QStringLiteral("x"));
        prompts.respuestas = {false};
        const QString antes = estado();
        const int enviadas = sim->peticionesRecibidas();
        pulsar("BSalirConfig");
        QCOMPARE(prompts.preguntas.size(), 1);
        QCOMPARE(sim->peticionesRecibidas(), enviadas);
        QCOMPARE(estado(), antes);
    }
};

QTEST_MAIN(TstFVelkorOperaciones)
#include "tst_fvelkor_operaciones.moc"
