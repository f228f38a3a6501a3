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
#include "support/Pruebas.h"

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
        pulsar(v->botonLogin());
        QCOMPARE(estado(), QStringLiteral("Operación ejecutada con ERROR."));
        QCOMPARE(sim->peticionesRecibidas(), 0);
        QVERIFY(v->botonLogin()->isEnabled());
        QVERIFY(!v->configuracion().botonLeer()->isEnabled());
    }

    void loginLeeLaConfiguracion()
    {
        entrar();
        QCOMPARE(estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        QCOMPARE(campo<QLineEdit>("TSIMAPN")->text(), QStringLiteral("internet.demo"));
        QVERIFY(v->configuracion().botonLeer()->isEnabled());
        QVERIFY(!v->configuracion().pagina().cambiosPendientes);
    }

    void editarEscribirYSalir()
    {
        entrar();
        auto *ntp = campo<QLineEdit>("TNTP1");
        ntp->setFocus();
        ntp->selectAll();
        QTest::keyClicks(ntp, QStringLiteral("hora.es"));
        QVERIFY(v->configuracion().pagina().cambiosPendientes);
        ntp->setText(QStringLiteral("hora.año.es"));  // typed keys are ASCII only here
        pulsar(v->configuracion().botonEscribir());
        QCOMPARE(estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        QCOMPARE(sim->valor(QStringLiteral("ZNT_TPServer")), QStringLiteral("hora.año.es"));
        QVERIFY(!v->configuracion().pagina().cambiosPendientes);
        pulsar(v->configuracion().botonSalir());
        QVERIFY(prompts.preguntas.isEmpty());
        QCOMPARE(estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        QVERIFY(!sim->logueado());
        QVERIFY(v->botonLogin()->isEnabled());
        QVERIFY(!v->configuracion().botonLeer()->isEnabled());
    }

    void comprobacionFallidaPoneElFoco()
    {
        entrar();
        auto *apn = campo<QLineEdit>("TSIMAPN");
        apn->setFocus();
        apn->selectAll();
        QTest::keyClick(apn, Qt::Key_Space);
        const int antes = sim->peticionesRecibidas();
        pulsar(v->configuracion().botonEscribir());
        QCOMPARE(prompts.mensajes.size(), 1);
        QCOMPARE(sim->peticionesRecibidas(), antes);
        QCOMPARE(QApplication::focusWidget(), apn);
        QVERIFY(v->configuracion().botonLeer()->isEnabled());
    }

    // A threshold the alarm mode hides cannot be left empty: the message's field is shown and focused.
    void umbralOcultoSeMuestraAlFallar()
    {
        QString config = configuracionDemo();
        config.replace(QLatin1String("SENSOR_sendMin:0.50"), QLatin1String("SENSOR_sendMin:"))
            .replace(QLatin1String("SENSOR_hourForSend:8"), QLatin1String("SENSOR_hourForSend:12"));
        sim->setConfiguracion(config);
        entrar();
        auto *minimo = campo<QLineEdit>("TSENSORMIN");
        QVERIFY(minimo->isHidden());
        const int antes = sim->peticionesRecibidas();
        pulsar(v->configuracion().botonEscribir());
        QCOMPARE(prompts.mensajes, QStringList{"El valor del UMBRAL MÍNIMO para envío no es numérico."});
        QCOMPARE(sim->peticionesRecibidas(), antes);
        QVERIFY(minimo->isVisible());
        QCOMPARE(QApplication::focusWidget(), minimo);
        QCOMPARE(campo<QComboBox>("CSENSORUMBRAL")->currentText(), QStringLiteral("off"));
    }

    // A reading that selects a sensor type empties the level shown on the status page.
    void lecturaVaciaElNivel()
    {
        entrar();
        pulsar(v->menu(1));
        pulsar(v->herramientas().botonLeerEstado());
        QVERIFY(!v->herramientas().valor(QStringLiteral("LNivelSensor"))->text().isEmpty());
        sim->setConfiguracion(configuracionDemo().replace(QLatin1String("SENSOR_type:waterpressure"),
                                                          QLatin1String("SENSOR_type:radar")));
        pulsar(v->menu(0));
        pulsar(v->configuracion().botonLeer());
        QCOMPARE(estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        QCOMPARE(v->herramientas().valor(QStringLiteral("LDistanciaX"))->text(), QStringLiteral("Nivel:"));
        QCOMPARE(v->herramientas().valor(QStringLiteral("LNivelSensor"))->text(), QString());
    }

    void estadoRelojYAlimentacion()
    {
        entrar();
        pulsar(v->menu(1));
        pulsar(v->herramientas().botonLeerEstado());
        QCOMPARE(estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        QCOMPARE(v->herramientas().valor(QStringLiteral("LCobertura"))->text(), v->herramientas().estado().LCobertura);
        QVERIFY(!v->herramientas().estado().LCobertura.isEmpty());
        QVERIFY(!v->herramientas().valor(QStringLiteral("LFechaHoraUTC"))->text().isEmpty());
        QVERIFY(!v->herramientas().valor(QStringLiteral("LDistanciaX"))->text().isEmpty());
        QCOMPARE(sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesAlimentacion; }),
                 (QStringList{"1", "0"}));

        // No: nothing sent, both clock labels as they were.
        const QString local = v->herramientas().valor(QStringLiteral("LFechaHora"))->text();
        const QString utc = v->herramientas().valor(QStringLiteral("LFechaHoraUTC"))->text();
        QVERIFY(!local.isEmpty());
        const int enviadas = sim->peticionesRecibidas();
        prompts.respuestas = {false};
        pulsar(v->herramientas().botonAjustarHora());
        QCOMPARE(prompts.preguntas.size(), 1);
        QCOMPARE(sim->peticionesRecibidas(), enviadas);
        QCOMPARE(v->herramientas().valor(QStringLiteral("LFechaHora"))->text(), local);
        QCOMPARE(v->herramientas().valor(QStringLiteral("LFechaHoraUTC"))->text(), utc);

        prompts.respuestas = {true};
        pulsar(v->herramientas().botonAjustarHora());
        QCOMPARE(prompts.preguntas.size(), 2);
        QVERIFY(sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.reloj.isValid(); }));
        QVERIFY(!v->herramientas().valor(QStringLiteral("LFechaHoraUTC"))->text().isEmpty());

        v->herramientas().mostrarAlimentacion();
        pulsar(v->herramientas().botonAlimentacion(0));
        QVERIFY(sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.sensorAlimentado; }));
        pulsar(v->herramientas().botonAlimentacion(1));
        QVERIFY(!sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.sensorAlimentado; }));
    }

    void listarImportarYBorrar()
    {
        sim->conDispositivo([](DispositivoSimulado &d) {
            d.ficheros.anadir(QStringLiteral("a.csv"), QByteArray("1;2\r\n\xb0"));
            d.ficheros.anadir(QStringLiteral("b.txt"), QByteArray("x"));
            d.ficheros.anadir(QStringLiteral("firmware.bin"), QByteArray("z"));
        });
        entrar();
        pulsar(v->menu(1));
        pulsar(v->herramientas().botonLeerEstado());
        const QString reloj = v->herramientas().valor(QStringLiteral("LFechaHora"))->text();
        QVERIFY(!reloj.isEmpty());
        pulsar(v->ficheros().botonLeerLista());
        auto *lista = v->ficheros().listaFicheros();
        QCOMPARE(lista->count(), 2);
        QCOMPARE(v->ficheros().rotuloLista()->text(), QStringLiteral("Ficheros de datos en sensor (2)"));
        QVERIFY(v->ficheros().botonImportar(1)->isEnabled());
        pulsar(v->ficheros().botonImportar(1));  // import and delete; the clock question after it is answered No
        QFile a(v->ficheros().rotuloDirectorio()->text().trimmed() + QStringLiteral("/a.csv"));
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), QByteArray("1;2\r\n\xb0"));
        QCOMPARE(sim->conDispositivo([](DispositivoSimulado &d) { return d.ficheros.ficheros.size(); }), 1);
        // The clock question came and was answered No: the clock labels keep their values.
        QVERIFY(prompts.preguntas.last().startsWith(QStringLiteral("¿Desea configurar manualmente el Sensor")));
        QCOMPARE(v->herramientas().valor(QStringLiteral("LFechaHora"))->text(), reloj);
        prompts.respuestas = {true};
        pulsar(v->ficheros().botonLeerLista());
        QCOMPARE(lista->count(), 0);
        QVERIFY(!v->ficheros().botonBorrar()->isEnabled());
    }

    void testLocalYTestEnvio()
    {
        entrar();
        pulsar(v->menu(1));
        pulsar(v->herramientas().botonTestLocal());
        QCOMPARE(estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE."));
        auto *lista = v->ficheros().listaFicheros();
        QCOMPARE(lista->count(), 1);
        QCOMPARE(lista->item(0)->text(), QStringLiteral("test_1.csv"));
        QVERIFY(v->herramientas().botonTestEnvio()->isEnabled());
        QVERIFY(v->ficheros().botonImportar(0)->isEnabled());
        pulsar(v->herramientas().botonTestEnvio());
        QCOMPARE(estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE."));
        QCOMPARE(lista->count(), 0);
        QCOMPARE(v->ficheros().rotuloLista()->text(), QStringLiteral("Ficheros de datos en sensor (0)"));
        // The report follows the send mode read onto the page.
        QCOMPARE(sim->conDispositivo([](DispositivoSimulado &d) { return d.herramientas.tiposReporte; }),
                 QStringList{"ftp"});
        // Unsaved edits stop a test before anything is sent.
        QTest::keyClicks(campo("TNTP2"), QStringLiteral("x"));
        const int enviadas = sim->peticionesRecibidas();
        pulsar(v->herramientas().botonTestLocal());
        QCOMPARE(sim->peticionesRecibidas(), enviadas);
        QCOMPARE(prompts.mensajes.size(), 1);
    }

    void salirConCambiosPregunta()
    {
        entrar();
        QTest::keyClicks(campo("TNTP2"), QStringLiteral("x"));
        prompts.respuestas = {false};
        const QString antes = estado();
        const int enviadas = sim->peticionesRecibidas();
        pulsar(v->configuracion().botonSalir());
        QCOMPARE(prompts.preguntas.size(), 1);
        QCOMPARE(sim->peticionesRecibidas(), enviadas);
        QCOMPARE(estado(), antes);
    }
};

ZNT_PRUEBA(TstFVelkorOperaciones)
#include "tst_fvelkor_operaciones.moc"
