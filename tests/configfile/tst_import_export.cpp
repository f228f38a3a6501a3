// The import/export dialog and what the main window does with it.
#include "base/Idioma.h"
#include "base/ValoresPrograma.h"
#include "configfile/FicheroZnt.h"
#include "configfile/widgets/ImportExport.h"
#include "support/Demo.h"
#include "support/TablaTsv.h"
#include "support/Ficheros.h"
#include "support/Pruebas.h"
#include "support/VentanaPrueba.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Holds every secret masked and the APN apn.campo.
const QString enmascarado = QStringLiteral(ZNT_FIXTURES "/configfile/enmascarado.znt");

// Opens the dialog from the menu and presses one of its buttons.
void pulsarEnDialogo(FVelkor &v, const char *boton)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // a dialog closed before
    QTest::mouseClick(v.menu(2), Qt::LeftButton);
    ImportExport *d = v.configuracion().dialogoImportExport();
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->windowModality(), Qt::ApplicationModal);
    QTest::mouseClick(d->findChild<QPushButton *>(QLatin1String(boton)), Qt::LeftButton);
    QVERIFY(!d->isVisible());
}
} // namespace

class TstImportExport : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { idiomaIngles = false; }

    // The dialog's texts in both languages.
    void textos()
    {
        for (const bool ingles : {false, true}) {
            idiomaIngles = ingles;
            ImportExport d([] {}, [] {});
            for (const QStringList &c : lineasTsv(QStringLiteral("configfile/dialogo.tsv"))) {
                const QObject *o = c.value(0).isEmpty() ? &d : d.findChild<QWidget *>(c.value(0));
                QVERIFY2(o, qPrintable(c.value(0)));
                QCOMPARE(o->property(c.value(0).isEmpty() ? "windowTitle" : "text").toString(), c.value(ingles ? 2 : 1));
            }
        }
    }

    // From the window, each button running with the dialog disabled, then closing it: a cancelled
    // file dialog or the dialog's Cancel does nothing; a page the check refuses is not saved and
    // its field takes the focus; a page is saved under the name offered and a file loaded from
    // the program's folder; saving a page that shows the mask asks first.
    void desdeLaVentana()
    {
        VentanaPrueba w;
        w.arrancarSimulador(configuracionDemo());
        w.abrirVentana();
        w.v->feedback().habilitarBotones(true, true);
        QStringList dialogos;
        QString destino;
        const auto anotar = [&](const QString &ruta) {
            const ImportExport *d = w.v->configuracion().dialogoImportExport();
            dialogos << ruta + (d->isVisible() && !d->isEnabled() ? "" : " (dialog enabled)");
            return destino;
        };
        w.dialogosZnt.guardar = [&](QWidget *, const QString &propuesto) { return anotar(propuesto); };
        w.dialogosZnt.abrir = [&](QWidget *, const QString &carpeta) { return anotar(carpeta); };
        const QString estado = w.estado();
        for (const char *boton : {"BImportarExportar_1", "BImportarExportar_0", "BAceptarCancelar"})
            pulsarEnDialogo(*w.v, boton);
        QCOMPARE(dialogos.size(), 2);
        QCOMPARE(w.estado(), estado);
        QVERIFY(w.prompts.mensajes.isEmpty() && !w.v->configuracion().pagina().cambiosPendientes);

        destino = w.docs.filePath(QStringLiteral("rechazado.znt"));
        pulsarEnDialogo(*w.v, "BImportarExportar_1");
        QCOMPARE(w.prompts.mensajes, QStringList{"El campo APN no puede ser nulo."});
        QCOMPARE(w.v->focusWidget(), w.campo("TSIMAPN"));  // the window's, once the dialog is gone
        QVERIFY(!QFile::exists(destino));
        QCOMPARE(w.estado(), QStringLiteral("Operación ejecutada con ERROR"));

        w.campo<QLineEdit>("TSENSORID")->setText(QStringLiteral("000777"));
        for (const char *campo : {"TSIMAPN", "TNTP1", "TNTP2", "TSENSORMIN", "TSENSORMAX", "TSENSORHIST"})
            w.campo<QLineEdit>(campo)->setText(QStringLiteral("1"));
        destino = w.docs.filePath(QStringLiteral("elegido.znt"));
        pulsarEnDialogo(*w.v, "BImportarExportar_1");
        QCOMPARE(dialogos.last(), directorioBase + QStringLiteral("/ZNT-000777.znt"));
        QVERIFY(descifrarZnt(bytesDeFichero(destino)).contains(QStringLiteral("\r\nSENSOR_id:ZNT-000777\r\n")));
        QCOMPARE(w.estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));

        destino = enmascarado;
        pulsarEnDialogo(*w.v, "BImportarExportar_0");
        QCOMPARE(dialogos.last(), directorioBase);
        QCOMPARE(w.campo<QLineEdit>("TSIMAPN")->text(), QStringLiteral("apn.campo"));
        QVERIFY(w.v->configuracion().pagina().cambiosPendientes);
        QCOMPARE(w.estado(), QStringLiteral("Operación ejecutada CORRECTAMENTE"));

        destino = w.docs.filePath(QStringLiteral("copia-mascara.znt"));
        pulsarEnDialogo(*w.v, "BImportarExportar_1");
        QCOMPARE(w.prompts.preguntas, QStringList{"GPRS_password, LOGGER_serverPassword, MQTT_password, ZNT_PIN se "
                                                  "guardaría en el fichero como ********, no con su valor. ¿Desea "
                                                  "exportar de todas formas?"});
        QVERIFY(!QFile::exists(destino));
        w.cerrar();
    }

    // A file saved with masked secrets, imported and written in the field: the device keeps its
    // own passwords and PIN. While the device is busy as it is read for its backup (which also
    // gives the secrets' values) nothing is written; the next try writes.
    void mascaraImportadaNoLlegaAlEquipo()
    {
        VentanaPrueba w;
        w.arrancarSimulador(configuracionDemo());
        w.abrirVentana();
        w.entrar();
        w.dialogosZnt.abrir = [&](QWidget *, const QString &) { return enmascarado; };
        pulsarEnDialogo(*w.v, "BImportarExportar_0");
        const QString secretos = QStringLiteral("GPRS_password:demo-sim-pass LOGGER_serverPassword:demo-ftp-pass "
                                                "MQTT_password:demo-mqtt-pass ZNT_PIN:0000");
        for (const bool ocupado : {true, false}) {
            Fallos f;
            f.ocupadoProximas = ocupado ? 1 : 0;
            w.sim->setFallos(f);
            w.pulsar(w.v->configuracion().botonEscribir());
            for (const QString &secreto : secretos.split(' '))
                QCOMPARE(w.sim->valor(secreto.section(':', 0, 0)), secreto.section(':', 1));
            QCOMPARE(w.sim->valor(QStringLiteral("GPRS_apn")), QLatin1String(ocupado ? "internet.demo" : "apn.campo"));
            QCOMPARE(w.campo<QLineEdit>("TSIMPASSWORD")->text(), QLatin1String(ocupado ? "********" : "demo-sim-pass"));
            QCOMPARE(w.v->configuracion().pagina().cambiosPendientes, ocupado);
            QCOMPARE(w.sim->recargas(), ocupado ? 0 : 1);
            QVERIFY(w.estado().startsWith(ocupado ? QStringLiteral("Operación ejecutada con ERROR")
                                                  : QStringLiteral("Operación ejecutada CORRECTAMENTE")));
        }
        QVERIFY(w.prompts.mensajes.isEmpty());
        w.cerrar();
    }
};

ZNT_PRUEBA(TstImportExport)
#include "tst_import_export.moc"
