// The main window with no device behind it: its folders, controls, pages and message boxes, the
// link choice and port list, the trace pane, and what the program tells the desktop about itself.
#include "app/Aplicacion.h"
#include "app/EleccionEnlace.h"
#include "app/EtiquetaPulsable.h"
#include "app/FVelkor.h"
#include "app/PanelTraza.h"
#include "app/ParteConsola.h"
#include "app/ParteFicheros.h"
#include "app/ParteHerramientas.h"
#include "app/PromptsVentana.h"
#include "base/Producto.h"
#include "base/Traza.h"
#include "base/ValoresPrograma.h"
#include "base/widgets/Escala.h"
#include "files/Carpetas.h"
#include "files/widgets/Directorios.h"
#include "support/Dialogos.h"
#include "support/TablaTsv.h"
#include "support/Ficheros.h"
#include "support/Guiones.h"
#include "support/Pruebas.h"

#include <QtTest>
#include <QtWidgets>

namespace {
PuertoSerie puerto(const char *nombre)
{
    return PuertoSerie{QLatin1String(nombre), QStringLiteral("/dev/") + QLatin1String(nombre), {}, {}, {}};
}

QStringList rutas(const QComboBox *ccom)
{
    QStringList r;
    for (int i = 0; i < ccom->count(); ++i)
        r << ccom->itemData(i).toString();
    return r;
}

} // namespace

class TstFVelkor : public QObject
{
    Q_OBJECT

    QTemporaryDir docs;
    PromptsGuion prompts;

    ArranqueVentana arranque(const QStringList &puertos = {}, bool hayBluetooth = true)
    {
        ArranqueVentana a;
        a.documentos = docs.path();
        a.alternativa = docs.filePath(QStringLiteral("alt"));
        a.puertosExtra = puertos;
        a.hayBluetooth = hayBluetooth;
        a.prompts = &prompts;
        return a;
    }
    std::unique_ptr<FVelkor> abrir() { return std::make_unique<FVelkor>(arranque()); }

private slots:
    void init()
    {
        QVERIFY(docs.isValid());
        QDir(docs.filePath(QStringLiteral("ZNT-NIVOLUX"))).removeRecursively();
        prompts = PromptsGuion();
    }

    // Started the way the program starts, from HOME and the XDG settings: the application folder
    // (made), the data folder (the default one is made on the first import), and the messages.
    void inicioDelSistema_data() { filasTsv(QStringLiteral("app/inicios.tsv")); }
    void inicioDelSistema()
    {
        const QStringList c = camposTsv();
        const bool existe = c[4] == QLatin1String("yes");
        QTemporaryDir tmp;
        const QString home = tmp.filePath(QStringLiteral("home")), config = tmp.filePath(QStringLiteral("config"));
        const QString carpeta = tmp.filePath(QStringLiteral("datos 1")), base = home + QLatin1Char('/') + c[5];
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(config) && (!existe || QDir().mkpath(carpeta)));
        if (!c[1].isEmpty())
            escribirFichero(config + QStringLiteral("/user-dirs.dirs"), c[1].toUtf8());
        if (c[2] == QLatin1String("file"))
            escribirFichero(home + QStringLiteral("/Documents"), {});
        if (!c[3].isEmpty() && QDir().mkpath(base))
            escribirFichero(base + QStringLiteral("/datadir.txt"), c[3].arg(carpeta).toUtf8());
        const char *variables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
        const QString valores[] = {home, config, tmp.filePath(QStringLiteral("data"))};
        QByteArray antes[3];
        for (int i = 0; i < 3; ++i) {
            antes[i] = qgetenv(variables[i]);
            qputenv(variables[i], valores[i].toUtf8());
        }
        ArranqueVentana a = ArranqueVentana::delSistema();
        const QString alternativa = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                    + QStringLiteral("/znt-configurator/ZNT-NIVOLUX");  // the window's, whatever runs it
        for (int i = 0; i < 3; ++i)
            antes[i].isNull() ? qunsetenv(variables[i]) : qputenv(variables[i], antes[i]);
        a.prompts = &prompts;
        FVelkor v(a);
        QCOMPARE(directorioBase, c[5].isEmpty() ? alternativa : base);
        QVERIFY(QFileInfo(directorioBase).isDir());
        QCOMPARE(directorioDatos, existe ? carpeta : directorioBase + QStringLiteral("/data"));
        QCOMPARE(QFileInfo::exists(directorioDatos), existe);
        QStringList mensajes;
        if (c[5].isEmpty())
            mensajes << "No se pudo crear la carpeta de la aplicación en " + home + "/Documents. Se usa " + alternativa;
        if (!c[3].isEmpty() && !existe)
            mensajes << "ERROR. El directorio de datos " + carpeta + " no existe";
        QCOMPARE(prompts.mensajes, mensajes);
        QCOMPARE(v.ficheros().rotuloDirectorio()->text(), directorioDatos + QLatin1Char(' '));
    }

    // "Change folder": a folder that cannot be saved in datadir.txt is not taken, and a message
    // says why; one saved is where imports go from then on. The program's start-up value stays.
    void cambiarCarpetaDatos()
    {
        auto v = abrir();
        ParteFicheros &f = v->ficheros();
        const QString antes = directorioDatos, nueva = docs.filePath(QStringLiteral("otra carpeta"));
        const QString datadir = directorioBase + QStringLiteral("/datadir.txt");
        QCOMPARE(f.carpetaDatos(), antes);
        QVERIFY(QDir().mkpath(nueva) && QDir().mkpath(datadir));  // a folder where the file goes: no one can write it
        for (const bool guardable : {false, true}) {
            QVERIFY(!guardable || QDir(datadir).removeRecursively());
            alAbrirseDialogo([&](QWidget *w) {
                qobject_cast<Directorios *>(w)->initForm(nueva);
                w->findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_0"))->click();
                return true;
            });
            f.BDirectorioDatos_Click();
            QCOMPARE(f.carpetaDatos(), guardable ? nueva : antes);
            QCOMPARE(f.rotuloDirectorio()->text(), f.carpetaDatos() + QLatin1Char(' '));
            QCOMPARE(prompts.mensajes.size(), 1);
        }
        const QString error = prompts.mensajes.first();
        QVERIFY2(error.startsWith("No se pudo guardar " + datadir), qPrintable(error));
        QCOMPARE(leerDatadir(datadir), nueva);
        QCOMPARE(directorioDatos, antes);
    }

    // The window as it opens, and its controls as a session goes: the captions, only the login
    // usable at first, the operations once logged in, the file buttons once a file is listed; the
    // menu shows a page (its third entry asks for import/export instead); the progress bar.
    void controlesYPaginas()
    {
        auto v = abrir();
        QCOMPARE(v->windowTitle(), QStringLiteral("ZNT-NIVOLUX-CONFIGURATOR  -  v2.5.33.24"));
        QCOMPARE(v->size(), Escala::actual().size(QSize(875, 733)));
        QVERIFY(v->herramientas().marcoAlimentacion()->isHidden() && !v->configuracion().marcoMqtt()->isHidden());
        const auto usables = [&](bool sesion, bool ficheros, bool login) {
            const QMap<QString, bool> segun{{"sesion", sesion}, {"ficheros", ficheros}, {"login", login}, {"-", true}};
            for (const QStringList &c : lineasTsv(QStringLiteral("app/controles.tsv"))) {
                QWidget *w = v->findChild<QWidget *>(c.at(0));
                QVERIFY2(w && w->isEnabled() == segun.value(c.at(2)), qPrintable(c.at(0)));
                if (auto *b = qobject_cast<QAbstractButton *>(w))
                    QCOMPARE(b->text(), c.at(1));
            }
            for (QWidget *w : v->feedback().controlesOperacion())
                QVERIFY2(w->isEnabled() == sesion, qPrintable(w->objectName()));
        };
        usables(false, false, true);
        QTest::mouseClick(v->menu(1), Qt::LeftButton);  // disabled: nothing changes
        QCOMPARE(v->paginaActual(), 0);
        QVERIFY(!v->configuracion().isHidden() && v->herramientas().isHidden() && v->consola().isHidden());
        v->feedback().habilitarBotones(true, false);
        usables(true, false, false);
        v->ficheros().listaFicheros()->addItem(QStringLiteral("a.csv"));
        v->feedback().habilitarBotones(true, true);
        usables(true, true, true);
        QTest::mouseClick(v->menu(1), Qt::LeftButton);
        QCOMPARE(v->paginaActual(), 1);
        QVERIFY(v->configuracion().isHidden() && !v->herramientas().isHidden());
        ParteConfiguracion &c = v->configuracion();
        QVERIFY(c.botonLeer()->isHidden() && c.botonEscribir()->isHidden() && !c.botonSalir()->isHidden());
        QSignalSpy importar(v.get(), &FVelkor::importExportPedido);
        QTest::mouseClick(v->menu(2), Qt::LeftButton);
        QCOMPARE(importar.count(), 1);
        QCOMPARE(v->paginaActual(), 1);
        QTest::mouseClick(v->menu(0), Qt::LeftButton);
        QVERIFY(v->paginaActual() == 0 && !c.botonLeer()->isHidden() && !c.botonEscribir()->isHidden());
        v->feedback().habilitarBotones(false, false);
        usables(false, false, false);
        for (const int porcentaje : {50, 100}) {  // 1290 and 2580 twips at the font's scale
            v->feedback().setSScroll(porcentaje);
            QVERIFY(qAbs(v->barraProgreso()->width() - 1.72 * porcentaje * Escala::actual().x) <= 1);
        }
        v->feedback().setSScroll(0);
        QVERIFY(v->barraProgreso()->isHidden());
    }

    // Every rendering of the icon loads and windows that set none carry it; the desktop entry is
    // the program's; the logo keeps the shape of its place (120 x 52). The real message boxes:
    // the product's name as the whole title, the icon asked for, Qt's buttons in Spanish.
    void identidadYCajas()
    {
        QVERIFY(prepararAplicacion(*qApp));
        const QList<QSize> tamanos = QApplication::windowIcon().availableSizes();
        QVERIFY(tamanos.size() >= 3 && tamanos.contains(QSize(256, 256)));
        for (const QSize &t : tamanos)
            QVERIFY(t.width() == t.height() && QApplication::windowIcon().pixmap(t).size() == t);
        QCOMPARE(QDialog().windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(ZNT_APP_ID));
        const QPixmap logo(QStringLiteral(":/logo.png"));
        QVERIFY(!logo.isNull() && logo.width() * 52 == logo.height() * 120);
        // The platform adds a display name of the program's own to every title.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        auto v = abrir();
        PromptsVentana dialogos(v.get());
        for (const auto &[pregunta, icono, visto] :
             {std::tuple{false, false, QMessageBox::NoIcon}, std::tuple{false, true, QMessageBox::Information},
              std::tuple{true, true, QMessageBox::Question}, std::tuple{true, false, QMessageBox::NoIcon}}) {
            QStringList vistos;  // title, icon, buttons
            alAbrirseDialogo([&, pregunta = pregunta](QWidget *w) {
                auto *caja = qobject_cast<QMessageBox *>(w);
                vistos << caja->windowTitle() << QString::number(caja->icon());
                for (QAbstractButton *b : caja->buttons())
                    vistos << b->text().remove(QLatin1Char('&'));
                caja->button(pregunta ? QMessageBox::Yes : QMessageBox::Ok)->click();
                return true;
            });
            if (pregunta)
                QVERIFY(dialogos.pregunta(QStringLiteral("¿Texto?"), icono));
            else
                dialogos.mensaje(QStringLiteral("Texto"), icono);
            std::sort(vistos.begin() + 2, vistos.end());
            QCOMPARE(vistos, QStringList({"ZNT-NIVOLUX-CONFIGURATOR", QString::number(visto)})
                                 + (pregunta ? QStringList{"No", "Sí"} : QStringList{"Aceptar"}));
        }
    }

    // The link choice: Bluetooth first only where the computer has an adapter; the options
    // exclude each other and the link follows them at once, made once. CCOM lists the port given
    // at start at once and the system's once the window is first painted, reads them again each
    // time it opens, keeps the port chosen while it is there; keys do not change it, Tab and
    // Shift+Tab leave it.
    void enlaceYPuertos()
    {
        for (const bool hayBluetooth : {false, true}) {
            FVelkor w(arranque({}, hayBluetooth));
            QVERIFY(w.eleccionEnlace().opcion(1)->isChecked() == hayBluetooth);
            QVERIFY(w.eleccionEnlace().opcion(0)->isChecked() == !hayBluetooth);
            QCOMPARE(w.enlace().tipo(), hayBluetooth ? EnlaceElegido::Tipo::Bluetooth : EnlaceElegido::Tipo::Serie);
        }
        ArranqueVentana a = arranque({QStringLiteral("/dev/ttyZNT-a")});
        QList<PuertoSerie> conectados{puerto("ttyS0"), puerto("ttyUSB0")};
        int consultas = 0;
        bool pintada = false;
        FVelkor *ventana = nullptr;
        a.fuentePuertos = [&] {
            ++consultas;
            pintada = ventana && ventana->isVisible();
            return conectados;
        };
        FVelkor v(a);
        ventana = &v;
        QComboBox *ccom = v.eleccionEnlace().puertos();
        QRadioButton *serie = v.eleccionEnlace().opcion(0), *bt = v.eleccionEnlace().opcion(1);
        QCOMPARE(ccom->parentWidget(), serie->parentWidget());
        QCOMPARE(rutas(ccom), QStringList{"/dev/ttyZNT-a"});
        v.show();
        v.activateWindow();
        QCOMPARE(consultas, 0);
        QVERIFY(QTest::qWaitForWindowActive(&v));
        QTRY_COMPARE(consultas, 1);
        QVERIFY(pintada);
        QCOMPARE(rutas(ccom), (QStringList{"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyZNT-a"}));
        QCOMPARE(ccom->currentData().toString(), QStringLiteral("/dev/ttyZNT-a"));
        v.repaint();
        QTest::qWait(50);
        QCOMPARE(consultas, 1);  // once, not at every paint
        QTest::mouseClick(bt, Qt::LeftButton);
        QVERIFY(bt->isChecked() && !serie->isChecked() && v.enlace().enlaceActual() == nullptr);  // made at login
        QTest::mouseClick(serie, Qt::LeftButton);
        QVERIFY(serie->isChecked() && !bt->isChecked());
        QCOMPARE(v.enlace().puertoSerie(), QStringLiteral("/dev/ttyZNT-a"));
        Link *enlace = v.enlace().enlaceActual();
        QVERIFY(enlace != nullptr && v.enlace().enlaceActual() == enlace);
        ccom->setCurrentIndex(1);
        QVERIFY(!ccom->isEditable());
        for (const auto &[tecla, modificador] :
             {std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Backtab, Qt::ShiftModifier}}) {
            ccom->setFocus(Qt::OtherFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), ccom);
            for (const Qt::Key otra : {Qt::Key_Down, Qt::Key_End, Qt::Key_Up, Qt::Key_T})
                QTest::keyClick(ccom, otra);
            QTest::keyClick(ccom, tecla, modificador);
            QVERIFY(QApplication::focusWidget() != ccom);
            QCOMPARE(v.enlace().puertoSerie(), QStringLiteral("/dev/ttyUSB0"));
        }
        conectados.prepend(puerto("ttyACM0"));  // plugged in: listed once the list opens
        ccom->showPopup();
        ccom->hidePopup();
        QCOMPARE(rutas(ccom), (QStringList{"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyZNT-a"}));
        QCOMPARE(v.enlace().puertoSerie(), QStringLiteral("/dev/ttyUSB0"));
        conectados.removeLast();  // the chosen one unplugged: the list and the link move on
        ccom->showPopup();
        ccom->hidePopup();
        QCOMPARE(rutas(ccom), (QStringList{"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyZNT-a"}));
        QCOMPARE(v.enlace().puertoSerie(), ccom->currentData().toString());
    }

    // What the trace pane shows as texts are added: line breaks split between texts, and the
    // limit falling between the CR and the LF of a break.
    void panelTraza_data() { filasTsv(QStringLiteral("app/traza.tsv")); }
    void panelTraza()
    {
        QStringList c = camposTsv();
        for (QString &t : c)
            t.replace(QLatin1String("{a}"), QString(10, QLatin1Char('a')))
                .replace(QLatin1String("{b}"), QString(49999, QLatin1Char('b')));
        QPlainTextEdit pane;
        PanelTraza traza(&pane);
        for (const QString &t : c.mid(2))
            traza.anadir(t);
        QCOMPARE(pane.toPlainText(), c.at(1));
    }

    // Random texts rich in CR and LF, some longer than the limit: after each the pane shows what
    // the whole trace written at once shows, with nothing to undo; emptied, it starts again.
    void panelComoElTextoEntero()
    {
        const QString piezas[] = {"\r", "\n", "\r\n", "\r\r\n", "x", "yz", "0123456789"};
        QRandomGenerator azar(1);
        QPlainTextEdit pane, entero;
        PanelTraza traza(&pane);
        QString esperado;
        for (int i = 0; i < 300; ++i) {
            QString t;
            const int largo = azar.bounded(60) == 0 ? 60000 : int(azar.bounded(600));
            while (t.size() < largo)
                t += piezas[azar.bounded(int(std::size(piezas)))];
            traza.anadir(t);
            esperado = anadirATraza(esperado, t);
            QCOMPARE(traza.texto(), esperado);
            if (i % 4 == 0) {
                entero.setPlainText(QString(esperado).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
                QCOMPARE(pane.toPlainText(), entero.toPlainText());
            }
        }
        QCOMPARE(pane.document()->availableUndoSteps(), 0);
        traza.vaciar();
        QVERIFY(pane.toPlainText().isEmpty());
        traza.anadir(QStringLiteral("\nB"));
        QCOMPARE(pane.toPlainText(), QStringLiteral("\nB\n"));
    }

    // The window's feedback writes the trace with secrets masked, and the status line.
    void feedbackEnElPanel()
    {
        QPlainTextEdit pane;
        PanelTraza traza(&pane);
        QLabel estado;
        ControlesFeedback c;
        c.LEstado = &estado;
        c.traza = &traza;
        FeedbackVentana feedback(c);
        feedback.addTRes(QStringLiteral("GPRS_apn:x\r\nGPRS_password:secreto\r\nMQTT_password:otro\r\nOK"));
        feedback.setEstado(QStringLiteral("Leyendo configuración ..."));
        QCOMPARE(pane.toPlainText(), QStringLiteral("GPRS_apn:x\nGPRS_password:********\nMQTT_password:********\nOK"));
        QCOMPARE(estado.text(), QStringLiteral("Leyendo configuración ..."));
    }
};

ZNT_PRUEBA(TstFVelkor)
#include "tst_fvelkor.moc"
