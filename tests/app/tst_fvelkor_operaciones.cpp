// The window's buttons run the shared operations against the simulated logger; a write backs
// the device up first and shows what it changes.
#include "app/FVelkor.h"
#include "app/ParteConsola.h"
#include "link/widgets/FBluetooth.h"
#include "protocol/Mensajes.h"
#include "support/Demo.h"
#include "support/Dialogos.h"
#include "support/Ficheros.h"
#include "support/Pruebas.h"
#include "support/VentanaPrueba.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {
QString fin(Accion accion, const Desenlace &d = Desenlace::Correcto)
{
    return lineaEstado(accion, d);
}
} // namespace

class TstFVelkorOperaciones : public QObject, VentanaPrueba
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> datos;
    QByteArray xdgAntes;

    QString valor(const char *etiqueta) { return v->herramientas().valor(QLatin1String(etiqueta))->text(); }
    template <typename F>
    auto dispositivo(F f) { return sim->conDispositivo(f); }
    void teclear(const char *nombre, const QString &texto)
    {
        auto *campo = this->campo<QLineEdit>(nombre);
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }

private slots:
    void init()
    {
        // The backups every write takes go to a folder of the test's own.
        datos = std::make_unique<QTemporaryDir>();
        xdgAntes = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", datos->path().toUtf8());
        arrancarSimulador(configuracionDemo());
        abrirVentana();
    }
    void cleanup()
    {
        cerrar();
        qputenv("XDG_DATA_HOME", xdgAntes);
    }

    // With no Bluetooth on this computer the device list says so; cancelling it ends the
    // login in error without a byte sent.
    void loginPorBluetoothSinEnlaceEsUnError()
    {
        alAbrirseDialogo([](QWidget *d) {
            auto *cancelar = qobject_cast<FBluetooth *>(d) ? d->findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_1")) : nullptr;
            if (cancelar && cancelar->isEnabled())
                QTest::mouseClick(cancelar, Qt::LeftButton);
            return cancelar && cancelar->isEnabled();
        });
        pulsar(v->botonLogin());
        QCOMPARE(estado(), fin(Accion::Login, Desenlace::Rechazado));
        QCOMPARE(sim->peticionesRecibidas(), 0);
        QVERIFY(v->botonLogin()->isEnabled());
        QVERIFY(!v->configuracion().botonLeer()->isEnabled());
    }

    // Login reads the configuration; a write backs the device up first and traces what it
    // changes, or writes nothing when no backup can be made; the exit logs out.
    void escribirConCopia_data()
    {
        QTest::addColumn<bool>("carpetaImposible");
        QTest::newRow("backed up, then written") << false;
        QTest::newRow("no backup, nothing written") << true;
    }
    void escribirConCopia()
    {
        QFETCH(bool, carpetaImposible);
        const QString copias = datos->filePath(QStringLiteral("znt-configurator/backups"));
        if (carpetaImposible) {
            QVERIFY(QDir().mkpath(QFileInfo(copias).path()));
            escribirFichero(copias, "not a folder");
        }
        entrar();
        QCOMPARE(estado(), fin(Accion::Login));
        QCOMPARE(campo<QLineEdit>("TSIMAPN")->text(), QStringLiteral("internet.demo"));
        QVERIFY(v->configuracion().botonLeer()->isEnabled());
        QVERIFY(!v->configuracion().pagina().cambiosPendientes);
        teclear("TNTP1", QStringLiteral("hora.es"));
        QVERIFY(v->configuracion().pagina().cambiosPendientes);
        campo<QLineEdit>("TNTP1")->setText(QStringLiteral("hora.año.es"));  // typed keys are ASCII only here
        const QString antes = sim->configuracion();
        pulsar(v->configuracion().botonEscribir());

        const QString traza = v->consola().traza()->toPlainText();
        const QStringList lineas = traza.split(QLatin1Char('\n'));
        const qsizetype cambios = lineas.indexOf(QStringLiteral("Cambios en el equipo:"));
        QVERIFY2(cambios >= 0, qPrintable(traza));
        QCOMPARE(lineas.mid(cambios + 1, 5), (QStringList{"GPRS_password (secreto): sin cambios",
                                                          "LOGGER_serverPassword (secreto): sin cambios",
                                                          "MQTT_password (secreto): sin cambios",
                                                          "ZNT_TPServer: pool.ntp.org → hora.año.es", "ZNT_PIN (secreto): sin cambios"}));
        const QString carpeta = copias + QStringLiteral("/ZNT-000123");
        if (carpetaImposible) {
            QCOMPARE(lineas.value(cambios + 6), "No se ha podido guardar la copia de seguridad de la configuración del equipo: "
                                                "no se puede crear la carpeta " + carpeta);
            QCOMPARE(estado(), fin(Accion::EstablecerConfiguracion, Desenlace::local(QString()).con(Desenlace::SinCopia)));
            QCOMPARE(sim->configuracion(), antes);
            QCOMPARE(sim->recargas(), 0);
            QVERIFY(v->configuracion().pagina().cambiosPendientes);
            QVERIFY(v->configuracion().botonEscribir()->isEnabled());
            return;
        }
        const QStringList hechas = QDir(carpeta).entryList(QDir::Files);
        QCOMPARE(hechas.size(), 1);
        QCOMPARE(lineas.value(cambios + 6), "Copia de seguridad de la configuración del equipo: " + carpeta + '/' + hechas.first());
        QCOMPARE(estado(), fin(Accion::EstablecerConfiguracion));
        QCOMPARE(sim->valor(QStringLiteral("ZNT_TPServer")), QStringLiteral("hora.año.es"));
        QVERIFY(!v->configuracion().pagina().cambiosPendientes);
        pulsar(v->configuracion().botonSalir());
        QVERIFY(prompts.preguntas.isEmpty());
        QCOMPARE(estado(), fin(Accion::SalirConfiguracion));
        QVERIFY(!sim->logueado());
        QVERIFY(v->botonLogin()->isEnabled());
        QVERIFY(!v->configuracion().botonLeer()->isEnabled());
    }

    // A check that fails sends nothing and puts the focus on its field, shown first when the
    // alarm mode hid it.
    void comprobacionFallidaPoneElFoco_data()
    {
        QTest::addColumn<bool>("umbralOculto");
        QTest::newRow("blank APN") << false;
        QTest::newRow("hidden threshold left empty") << true;
    }
    void comprobacionFallidaPoneElFoco()
    {
        QFETCH(bool, umbralOculto);
        if (umbralOculto)
            sim->setConfiguracion(configuracionDemo()
                                      .replace(QLatin1String("SENSOR_sendMin:0.50"), QLatin1String("SENSOR_sendMin:"))
                                      .replace(QLatin1String("SENSOR_hourForSend:8"), QLatin1String("SENSOR_hourForSend:12")));
        entrar();
        QCOMPARE(estado(), fin(Accion::Login));
        auto *campo = this->campo<QLineEdit>(umbralOculto ? "TSENSORMIN" : "TSIMAPN");
        QCOMPARE(campo->isHidden(), umbralOculto);
        if (!umbralOculto)
            teclear("TSIMAPN", QStringLiteral(" "));
        const int antes = sim->peticionesRecibidas();
        pulsar(v->configuracion().botonEscribir());
        QCOMPARE(prompts.mensajes.size(), 1);
        if (umbralOculto) {
            QCOMPARE(prompts.mensajes.first(), QStringLiteral("El valor del UMBRAL MÍNIMO para envío no es numérico."));
            QCOMPARE(this->campo<QComboBox>("CSENSORUMBRAL")->currentText(), QStringLiteral("off"));
        }
        QCOMPARE(sim->peticionesRecibidas(), antes);
        QTRY_VERIFY(campo->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), campo);
        QVERIFY(v->configuracion().botonLeer()->isEnabled());
    }

    // Status, clock and power; a reading that selects a sensor type empties the level shown.
    void estadoRelojYAlimentacion()
    {
        entrar();
        pulsar(v->menu(1));
        pulsar(v->herramientas().botonLeerEstado());
        QCOMPARE(estado(), fin(Accion::LeerEstado));
        QCOMPARE(valor("LCobertura"), v->herramientas().estado().LCobertura);
        QVERIFY(!valor("LCobertura").isEmpty() && !valor("LDistanciaX").isEmpty() && !valor("LNivelSensor").isEmpty());
        QCOMPARE(dispositivo([](DispositivoSimulado &d) { return d.herramientas.ordenesAlimentacion; }), (QStringList{"1", "0"}));

        // No: nothing sent, both clock labels as they were.
        const QString local = valor("LFechaHora"), utc = valor("LFechaHoraUTC");
        QVERIFY(!local.isEmpty() && !utc.isEmpty());
        const int enviadas = sim->peticionesRecibidas();
        prompts.respuestas = {false};
        pulsar(v->herramientas().botonAjustarHora());
        QCOMPARE(prompts.preguntas.size(), 1);
        QCOMPARE(sim->peticionesRecibidas(), enviadas);
        QCOMPARE(valor("LFechaHora") + valor("LFechaHoraUTC"), local + utc);
        prompts.respuestas = {true};
        pulsar(v->herramientas().botonAjustarHora());
        QCOMPARE(estado(), fin(Accion::AjustarHora));
        QVERIFY(dispositivo([](DispositivoSimulado &d) { return d.herramientas.reloj.isValid(); }));
        QVERIFY(!valor("LFechaHoraUTC").isEmpty());

        v->herramientas().mostrarAlimentacion();
        pulsar(v->herramientas().botonAlimentacion(0));
        QVERIFY(dispositivo([](DispositivoSimulado &d) { return d.herramientas.sensorAlimentado; }));
        pulsar(v->herramientas().botonAlimentacion(1));
        QVERIFY(!dispositivo([](DispositivoSimulado &d) { return d.herramientas.sensorAlimentado; }));

        sim->setConfiguracion(configuracionDemo().replace(QLatin1String("SENSOR_type:waterpressure"), QLatin1String("SENSOR_type:radar")));
        pulsar(v->menu(0));
        pulsar(v->configuracion().botonLeer());
        QCOMPARE(estado(), fin(Accion::LeerConfiguracion));
        QCOMPARE(valor("LDistanciaX"), QStringLiteral("Nivel:"));
        QCOMPARE(valor("LNivelSensor"), QString());
    }

    void listarImportarYBorrar()
    {
        dispositivo([](DispositivoSimulado &d) {
            d.ficheros.anadir(QStringLiteral("a.csv"), QByteArray("1;2\r\n\xb0"));
            d.ficheros.anadir(QStringLiteral("b.txt"), QByteArray("x"));
            d.ficheros.anadir(QStringLiteral("firmware.bin"), QByteArray("z"));
        });
        entrar();
        pulsar(v->menu(1));
        pulsar(v->herramientas().botonLeerEstado());
        const QString reloj = valor("LFechaHora");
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
        QCOMPARE(dispositivo([](DispositivoSimulado &d) { return d.ficheros.ficheros.size(); }), 1);
        // The clock question came and was answered No: the clock labels keep their values.
        QVERIFY(prompts.preguntas.last().startsWith(QStringLiteral("¿Desea configurar manualmente el Sensor")));
        QCOMPARE(valor("LFechaHora"), reloj);
        pulsar(v->ficheros().botonLeerLista());
        QCOMPARE(lista->count(), 0);
        QVERIFY(!v->ficheros().botonBorrar()->isEnabled());
    }

    void testLocalYTestEnvio()
    {
        entrar();
        pulsar(v->menu(1));
        pulsar(v->herramientas().botonTestLocal());
        QCOMPARE(estado(), fin(Accion::TestLocal));
        auto *lista = v->ficheros().listaFicheros();
        QCOMPARE(lista->count(), 1);
        QCOMPARE(lista->item(0)->text(), QStringLiteral("test_1.csv"));
        QVERIFY(v->herramientas().botonTestEnvio()->isEnabled() && v->ficheros().botonImportar(0)->isEnabled());
        pulsar(v->herramientas().botonTestEnvio());
        QCOMPARE(estado(), fin(Accion::TestEnvio));
        QCOMPARE(lista->count(), 0);
        QCOMPARE(v->ficheros().rotuloLista()->text(), QStringLiteral("Ficheros de datos en sensor (0)"));
        // The report follows the send mode read onto the page.
        QCOMPARE(dispositivo([](DispositivoSimulado &d) { return d.herramientas.tiposReporte; }), QStringList{"ftp"});
        // Unsaved edits stop a test before anything is sent, and an exit only after a question.
        QTest::keyClicks(campo("TNTP2"), QStringLiteral("x"));
        const int enviadas = sim->peticionesRecibidas();
        pulsar(v->herramientas().botonTestLocal());
        QCOMPARE(prompts.mensajes.size(), 1);
        const QString antes = estado();
        prompts.respuestas = {false};
        pulsar(v->configuracion().botonSalir());
        QCOMPARE(prompts.preguntas.size(), 1);
        QCOMPARE(sim->peticionesRecibidas(), enviadas);
        QCOMPARE(estado(), antes);
    }
};

ZNT_PRUEBA(TstFVelkorOperaciones)
#include "tst_fvelkor_operaciones.moc"
