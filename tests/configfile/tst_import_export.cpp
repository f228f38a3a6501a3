// The ImportExport dialog and its place in the main window.
#include "app/EtiquetaPulsable.h"
#include "app/FVelkor.h"
#include "base/Idioma.h"
#include "base/ValoresPrograma.h"
#include "configfile/FicheroZnt.h"
#include "configfile/widgets/ImportExport.h"
#include "base/Espera.h"
#include "support/Demo.h"
#include "support/Guiones.h"
#include "support/VentanaPrueba.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include "support/Pruebas.h"

#include <QtTest>

class TstImportExport : public QObject
{
    Q_OBJECT
    QTemporaryDir docs;
    PromptsGuion prompts;
    DialogosZnt dialogosZnt;  // the file names the window asks; each test puts its own

    std::unique_ptr<FVelkor> abrir()
    {
        ArranqueVentana a;
        a.documentos = docs.path();
        a.alternativa = docs.filePath(QStringLiteral("alt"));
        a.prompts = &prompts;
        a.dialogosZnt.guardar = [this](QWidget *padre, const QString &propuesto) { return dialogosZnt.guardar(padre, propuesto); };
        a.dialogosZnt.abrir = [this](QWidget *padre, const QString &carpeta) { return dialogosZnt.abrir(padre, carpeta); };
        auto v = std::make_unique<FVelkor>(a);
        v->feedback().habilitarBotones(true, true);
        return v;
    }
    // A control of a dialog.
    template <typename T = QWidget>
    static T *control(QWidget &w, const char *nombre)
    {
        T *c = w.findChild<T *>(QLatin1String(nombre));
        if (!c)
            qFatal("missing control %s", nombre);
        return c;
    }
    // Opens the dialog from the menu and presses one of its buttons.
    static void pulsarEnDialogo(FVelkor &v, const char *boton)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // a dialog closed before
        QTest::mouseClick(v.menu(2), Qt::LeftButton);
        ImportExport *d = v.configuracion().dialogoImportExport();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->windowModality(), Qt::ApplicationModal);
        QTest::mouseClick(control(*d, boton), Qt::LeftButton);
        QVERIFY(!d->isVisible());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(docs.isValid());
        escalaEsperas = 0.01;
    }
    void init() { prompts = PromptsGuion(); }
    void cleanup() { idiomaIngles = false; }

    void titulos_data()
    {
        QTest::addColumn<bool>("ingles");
        QTest::addColumn<QStringList>("textos");  // title, import, export, cancel, help 14, help 0
        QTest::newRow("Spanish") << false
                                 << QStringList{"Importar / Exportar configuración de fichero", "Importar de fichero",
                                                "Exportar a fichero", "Cancelar",
                                                "Importar configuración desde de un fichero de configuración alojado en disco.",
                                                "Exportar la configuración mostrada en pantalla a un fichero de configuración."};
        QTest::newRow("English") << true
                                 << QStringList{"Import / Export configuration", "Import from file", "Export to file",
                                                "Cancel", "Import configuration from a configuration file stored in computer.",
                                                "Export configuration to a configuration file."};
    }
    void titulos()
    {
        QFETCH(bool, ingles);
        QFETCH(QStringList, textos);
        idiomaIngles = ingles;
        ImportExport d([] {}, [] {});
        QCOMPARE(d.windowTitle(), textos.at(0));
        QCOMPARE(control<QPushButton>(d, "BImportarExportar_0")->text(), textos.at(1));
        QCOMPARE(control<QPushButton>(d, "BImportarExportar_1")->text(), textos.at(2));
        QCOMPARE(control<QPushButton>(d, "BAceptarCancelar")->text(), textos.at(3));
        QCOMPARE(control<QLabel>(d, "LHelp_14")->text(), textos.at(4));
        QCOMPARE(control<QLabel>(d, "LHelp_0")->text(), textos.at(5));
    }

    void botones_data()
    {
        QTest::addColumn<QString>("boton");
        QTest::addColumn<QString>("llamada");
        QTest::newRow("import") << "BImportarExportar_0" << "importar";
        QTest::newRow("export") << "BImportarExportar_1" << "exportar";
        QTest::newRow("cancel") << "BAceptarCancelar" << "";
    }
    void botones()
    {
        QFETCH(QString, boton);
        QFETCH(QString, llamada);
        QStringList llamadas;
        bool abiertoDurante = false;
        ImportExport *dialogo = nullptr;
        auto anotar = [&](const char *nombre) {
            llamadas.append(QLatin1String(nombre));
            abiertoDurante = dialogo->isVisible() && !dialogo->isEnabled();
        };
        ImportExport d([&] { anotar("importar"); }, [&] { anotar("exportar"); });
        dialogo = &d;
        d.show();
        QTest::mouseClick(d.findChild<QPushButton *>(boton), Qt::LeftButton);
        QCOMPARE(llamadas, llamada.isEmpty() ? QStringList() : QStringList{llamada});
        if (!llamada.isEmpty())
            QVERIFY(abiertoDurante);  // no second press while the routine runs
        QVERIFY(!d.isVisible());
    }

    void exportarDesdeLaVentana()
    {
        auto v = abrir();
        v->configuracion().campo<QLineEdit>("TSENSORID")->setText(QStringLiteral("000777"));
        // What the check asks of every page.
        for (const char *campo : {"TSIMAPN", "TNTP1", "TNTP2", "TSENSORMIN", "TSENSORMAX", "TSENSORHIST"})
            v->configuracion().campo<QLineEdit>(campo)->setText(QStringLiteral("1"));
        QStringList propuestos;
        const QString destino = docs.filePath(QStringLiteral("elegido.znt"));
        dialogosZnt.guardar = [&](QWidget *, const QString &propuesto) {
            propuestos.append(propuesto);
            return destino;
        };
        pulsarEnDialogo(*v, "BImportarExportar_1");
        QCOMPARE(propuestos, QStringList{directorioBase + QStringLiteral("/ZNT-000777.znt")});
        QVERIFY(descifrarZnt([&] {
                    QFile f(destino);
                    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                }())
                    .contains(QStringLiteral("\r\nSENSOR_id:ZNT-000777\r\n")));
        QCOMPARE(v->lineaEstado()->text(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
    }

    void cancelarEsSilencioso()
    {
        for (const char *boton : {"BImportarExportar_1", "BImportarExportar_0"}) {
            auto v = abrir();
            int preguntas = 0;
            dialogosZnt.guardar = [&](QWidget *, const QString &) { ++preguntas; return QString(); };
            dialogosZnt.abrir = [&](QWidget *, const QString &) { ++preguntas; return QString(); };
            const QString estado = v->lineaEstado()->text();
            pulsarEnDialogo(*v, boton);
            QCOMPARE(preguntas, 1);
            QCOMPARE(v->lineaEstado()->text(), estado);
            QVERIFY(prompts.mensajes.isEmpty());
            QVERIFY(!v->configuracion().pagina().cambiosPendientes);
        }
    }

    // A page the check refuses is not saved: the message, the focus on the field, no file.
    void exportarRechazadoPoneElFoco()
    {
        auto v = abrir();
        const QString destino = docs.filePath(QStringLiteral("rechazado.znt"));
        dialogosZnt.guardar = [&](QWidget *, const QString &) { return destino; };
        v->show();
        pulsarEnDialogo(*v, "BImportarExportar_1");
        QCOMPARE(prompts.mensajes, QStringList{"El campo APN no puede ser nulo."});
        QCOMPARE(v->focusWidget(), v->configuracion().campo<QWidget>("TSIMAPN"));  // the window's, once the dialog is gone
        QVERIFY(!QFile::exists(destino));
        QCOMPARE(v->lineaEstado()->text(), QStringLiteral("Operación ejecutada con ERROR"));
    }

    // A file saved from a text printed with masked secrets, imported and written in the field:
    // the device keeps its own passwords and PIN.
    void mascaraImportadaNoLlegaAlEquipo_data()
    {
        QTest::addColumn<int>("ocupado");  // busy answers when the device is read for its secrets
        QTest::newRow("device read") << 0;
        QTest::newRow("device busy") << 1;
    }
    void mascaraImportadaNoLlegaAlEquipo()
    {
        QFETCH(int, ocupado);
        VentanaPrueba w;
        w.arrancarSimulador(configuracionDemo());
        w.abrirVentana();
        w.entrar();
        QCOMPARE(w.estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
        QString texto = configuracionDemo();
        for (const char *secreto : {"GPRS_password:demo-sim-pass", "LOGGER_serverPassword:demo-ftp-pass",
                                    "MQTT_password:demo-mqtt-pass", "ZNT_PIN:0000"})
            texto.replace(QLatin1String(secreto), QString::fromLatin1(secreto).section(QLatin1Char(':'), 0, 0) + ":********");
        texto.replace(QLatin1String("GPRS_apn:internet.demo"), QLatin1String("GPRS_apn:apn.campo"));
        const QString fichero = w.docs.filePath(QStringLiteral("enmascarado.znt"));
        QVERIFY(escribirFicheroZnt(fichero, texto));
        w.dialogosZnt.abrir = [&](QWidget *, const QString &) { return fichero; };
        pulsarEnDialogo(*w.v, "BImportarExportar_0");
        QCOMPARE(w.campo<QLineEdit>("TSIMPASSWORD")->text(), QStringLiteral("********"));
        Fallos f;
        f.ocupadoProximas = ocupado;
        w.sim->setFallos(f);
        w.pulsar(w.v->configuracion().botonEscribir());
        QCOMPARE(w.sim->valor(QStringLiteral("GPRS_password")), QStringLiteral("demo-sim-pass"));
        QCOMPARE(w.sim->valor(QStringLiteral("LOGGER_serverPassword")), QStringLiteral("demo-ftp-pass"));
        QCOMPARE(w.sim->valor(QStringLiteral("MQTT_password")), QStringLiteral("demo-mqtt-pass"));
        QCOMPARE(w.sim->valor(QStringLiteral("ZNT_PIN")), QStringLiteral("0000"));
        if (ocupado == 0) {
            QCOMPARE(w.estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
            QCOMPARE(w.sim->valor(QStringLiteral("GPRS_apn")), QStringLiteral("apn.campo"));
            QCOMPARE(w.campo<QLineEdit>("TSIMPASSWORD")->text(), QStringLiteral("demo-sim-pass"));
            QVERIFY(!w.v->configuracion().pagina().cambiosPendientes);
        } else {
            // The device is read first for its backup, which also gives the secrets' values.
            QVERIFY(w.estado().startsWith(QStringLiteral("Operación ejecutada con ERROR")));
            QCOMPARE(w.sim->valor(QStringLiteral("GPRS_apn")), QStringLiteral("internet.demo"));
            QCOMPARE(w.sim->recargas(), 0);
            QVERIFY(w.v->configuracion().pagina().cambiosPendientes);
        }
        QVERIFY(w.prompts.mensajes.isEmpty());
        w.cerrar();
    }

    // Saving a page that shows the mask asks first; No saves nothing.
    void exportarMascaraPregunta()
    {
        auto v = abrir();
        QString texto = configuracionDemo();
        texto.replace(QLatin1String("ZNT_PIN:0000"), QLatin1String("ZNT_PIN:********"));
        const QString origen = docs.filePath(QStringLiteral("origen.znt"));
        QVERIFY(escribirFicheroZnt(origen, texto));
        dialogosZnt.abrir = [&](QWidget *, const QString &) { return origen; };
        pulsarEnDialogo(*v, "BImportarExportar_0");
        const QString destino = docs.filePath(QStringLiteral("copia-mascara.znt"));
        dialogosZnt.guardar = [&](QWidget *, const QString &) { return destino; };
        prompts.respuestas = {false};
        pulsarEnDialogo(*v, "BImportarExportar_1");
        QCOMPARE(prompts.preguntas, QStringList{"ZNT_PIN se guardaría en el fichero como ********, no con su valor. "
                                                "¿Desea exportar de todas formas?"});
        QVERIFY(!QFile::exists(destino));
    }

    void importarDesdeLaVentana()
    {
        QString texto = configuracionDemo();
        texto.replace(QLatin1String("GPRS_apn:internet.demo"), QLatin1String("GPRS_apn:apn.importado"));
        const QString fichero = docs.filePath(QStringLiteral("importar.znt"));
        QVERIFY(escribirFicheroZnt(fichero, texto));
        auto v = abrir();
        QString carpeta;
        dialogosZnt.abrir = [&](QWidget *, const QString &c) {
            carpeta = c;
            return fichero;
        };
        pulsarEnDialogo(*v, "BImportarExportar_0");
        QCOMPARE(carpeta, directorioBase);
        QCOMPARE(v->configuracion().campo<QLineEdit>("TSIMAPN")->text(), QStringLiteral("apn.importado"));
        QVERIFY(v->configuracion().pagina().cambiosPendientes);
        QCOMPARE(v->lineaEstado()->text(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));
    }
};

ZNT_PRUEBA(TstImportExport)
#include "tst_import_export.moc"
