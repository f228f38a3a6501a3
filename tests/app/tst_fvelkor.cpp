// The main window's start-up, folders, pages, button states and captions, its real message
// boxes, and what the program tells the desktop about itself.
#include "app/Aplicacion.h"
#include "app/EleccionEnlace.h"
#include "app/EtiquetaPulsable.h"
#include "app/FVelkor.h"
#include "app/ParteConsola.h"
#include "app/ParteFicheros.h"
#include "app/ParteHerramientas.h"
#include "app/PromptsVentana.h"
#include "base/Producto.h"
#include "base/ValoresPrograma.h"
#include "base/widgets/Escala.h"
#include "files/Carpetas.h"
#include "files/widgets/Directorios.h"
#include "support/Dialogos.h"
#include "support/Ficheros.h"
#include "support/Guiones.h"
#include "support/Pruebas.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TstFVelkor : public QObject
{
    Q_OBJECT

    QTemporaryDir docs;
    PromptsGuion prompts;

    std::unique_ptr<FVelkor> abrir()
    {
        ArranqueVentana a;
        a.documentos = docs.path();
        a.alternativa = docs.filePath(QStringLiteral("alt"));
        a.prompts = &prompts;
        return std::make_unique<FVelkor>(a);
    }
    // Every control an operation's state disables, reached through the window's parts.
    static QList<QWidget *> controlesDeOperacion(FVelkor &v)
    {
        ParteConfiguracion &c = v.configuracion();
        ParteHerramientas &h = v.herramientas();
        return QList<QWidget *>{c.botonLeer(), c.botonEscribir(), c.botonSalir(), c.botonHorarios(), c.botonCalibrar(),
                                c.marcoMqtt(), h.botonLeerEstado(), h.botonAjustarHora(), h.botonTestLocal(), h.botonTestEnvio(),
                                h.botonPassword(), h.botonAlimentacion(0), h.botonAlimentacion(1), h.marcoAlimentacion(),
                                v.ficheros().botonLeerLista(), &v.ficheros(), v.menu(0), v.menu(1), v.menu(2)}
               + v.feedback().controlesOperacion();
    }
    static QList<QWidget *> botonesFicheros(FVelkor &v)
    {
        return {v.ficheros().botonImportar(0), v.ficheros().botonImportar(1), v.ficheros().botonBorrar()};
    }
    static void habilitados(const QList<QWidget *> &controles, bool valor)
    {
        for (QWidget *w : controles)
            QVERIFY2(w->isEnabled() == valor, qPrintable(w->objectName()));
    }

private slots:
    void init()
    {
        QVERIFY(docs.isValid());
        QDir(docs.filePath(QStringLiteral("ZNT-NIVOLUX"))).removeRecursively();
        prompts = PromptsGuion();
    }

    void primerArranque()
    {
        auto v = abrir();
        const QString base = docs.filePath(QStringLiteral("ZNT-NIVOLUX"));
        QVERIFY(QFileInfo(base).isDir());
        QCOMPARE(directorioBase, base);
        QCOMPARE(directorioDatos, base + QStringLiteral("/data"));
        QVERIFY(!QFileInfo::exists(directorioDatos));  // made on the first import
        QCOMPARE(v->ficheros().rotuloDirectorio()->text(), directorioDatos + QLatin1Char(' '));
        QVERIFY(prompts.mensajes.isEmpty());
        QCOMPARE(v->windowTitle(), QStringLiteral("ZNT-NIVOLUX-CONFIGURATOR  -  v2.5.33.24"));
        QCOMPARE(v->size(), Escala::actual().size(QSize(875, 733)));
        QCOMPARE(v->paginaActual(), 0);
        QVERIFY(!v->configuracion().isHidden() && v->herramientas().isHidden() && v->consola().isHidden());
        QVERIFY(v->herramientas().marcoAlimentacion()->isHidden());
        QVERIFY(!v->configuracion().marcoMqtt()->isHidden());
        // Only the login button until a login.
        QVERIFY(v->botonLogin()->isEnabled());
        habilitados(controlesDeOperacion(*v) + botonesFicheros(*v), false);
        // A click on a disabled menu entry changes nothing.
        QTest::mouseClick(v->menu(1), Qt::LeftButton);
        QCOMPARE(v->paginaActual(), 0);
    }

    void datadir_data()
    {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<bool>("comillas");
        QTest::newRow("existing folder") << true << false;
        QTest::newRow("existing folder in quotes, with a second field") << true << true;
        QTest::newRow("missing folder") << false << false;
    }
    void datadir()
    {
        QFETCH(bool, existe);
        QFETCH(bool, comillas);
        const QString carpeta = docs.filePath(existe ? QStringLiteral("datos ok") : QStringLiteral("no-existe"));
        QVERIFY(!existe || QDir().mkpath(carpeta));
        QDir(docs.path()).mkpath(QStringLiteral("ZNT-NIVOLUX"));
        escribirFichero(docs.filePath(QStringLiteral("ZNT-NIVOLUX/datadir.txt")),
                        (comillas ? "\"" + carpeta.toUtf8() + "\",otro" : carpeta.toUtf8()) + "\r\n");
        auto v = abrir();
        QCOMPARE(directorioDatos, existe ? carpeta : docs.filePath(QStringLiteral("ZNT-NIVOLUX/data")));
        QCOMPARE(prompts.mensajes, existe ? QStringList{} : QStringList{"ERROR. El directorio de datos " + carpeta + " no existe"});
        QCOMPARE(v->ficheros().rotuloDirectorio()->text(), directorioDatos + QLatin1Char(' '));
    }

    // "Change folder": a folder saved in datadir.txt is where the window's imports go from then
    // on; one that cannot be saved is not taken, and the window keeps the folder it had.
    void cambiarCarpetaDatos_data()
    {
        QTest::addColumn<bool>("guardable");
        QTest::newRow("saved") << true;
        QTest::newRow("datadir.txt cannot be written") << false;
    }
    void cambiarCarpetaDatos()
    {
        QFETCH(bool, guardable);
        auto v = abrir();
        ParteFicheros &f = v->ficheros();
        const QString antes = f.carpetaDatos();
        QCOMPARE(antes, directorioDatos);
        const QString nueva = docs.filePath(QStringLiteral("otra carpeta"));
        QVERIFY(QDir().mkpath(nueva));
        const QString datadir = docs.filePath(QStringLiteral("ZNT-NIVOLUX/datadir.txt"));
        QVERIFY(guardable || QDir().mkpath(datadir));  // a folder where the file goes: no one can write it
        bool elegida = false;
        alAbrirseDialogo([&](QWidget *w) {
            auto *d = qobject_cast<Directorios *>(w);
            d->initForm(nueva);
            d->findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_0"))->click();
            return elegida = true;
        });
        f.BDirectorioDatos_Click();
        QVERIFY(elegida);
        const QString ahora = guardable ? nueva : antes;
        QCOMPARE(f.carpetaDatos(), ahora);
        QCOMPARE(f.rotuloDirectorio()->text(), ahora + QLatin1Char(' '));
        QCOMPARE(prompts.mensajes.size(), guardable ? 0 : 1);
        if (guardable)
            QCOMPARE(leerDatadir(datadir), nueva);
        else
            QVERIFY2(prompts.mensajes.first().startsWith("No se pudo guardar " + datadir), qPrintable(prompts.mensajes.first()));
        QCOMPARE(directorioDatos, antes);  // the program's start-up value is not touched
    }

    // Started the way the program starts: the folders come from HOME and the XDG settings.
    void carpetasDelSistema_data()
    {
        QTest::addColumn<QByteArray>("userDirs");   // user-dirs.dirs; none when empty
        QTest::addColumn<bool>("documentosEsFichero");
        QTest::addColumn<QString>("base");          // under HOME; empty: the fallback
        QTest::newRow("no Documents folder") << QByteArray() << false << "Documents/ZNT-NIVOLUX";
        QTest::newRow("XDG Documents folder missing") << QByteArray("XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n") << false
                                                      << "Documentos/ZNT-NIVOLUX";
        QTest::newRow("Documents cannot be made") << QByteArray() << true << "";
    }
    void carpetasDelSistema()
    {
        QFETCH(QByteArray, userDirs);
        QFETCH(bool, documentosEsFichero);
        QFETCH(QString, base);
        QTemporaryDir tmp;
        const QString home = tmp.filePath(QStringLiteral("home")), config = tmp.filePath(QStringLiteral("config"));
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(config));
        if (!userDirs.isEmpty())
            escribirFichero(config + QStringLiteral("/user-dirs.dirs"), userDirs);
        if (documentosEsFichero)
            escribirFichero(home + QStringLiteral("/Documents"), {});
        const QList<QByteArray> variables{"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
        QList<std::optional<QByteArray>> antes;
        for (const QByteArray &n : variables)
            antes.append(qEnvironmentVariableIsSet(n) ? std::optional(qgetenv(n)) : std::nullopt);
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        qputenv("XDG_DATA_HOME", tmp.filePath(QStringLiteral("data")).toUtf8());
        ArranqueVentana a = ArranqueVentana::delSistema();
        const QString alternativa = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                    + QStringLiteral("/znt-configurator");  // the window's, whatever runs it
        for (int i = 0; i < variables.size(); ++i) {
            if (antes[i])
                qputenv(variables[i], *antes[i]);
            else
                qunsetenv(variables[i]);
        }
        a.prompts = &prompts;
        auto v = std::make_unique<FVelkor>(a);
        QCOMPARE(directorioBase, base.isEmpty() ? alternativa + QStringLiteral("/ZNT-NIVOLUX") : home + QLatin1Char('/') + base);
        QCOMPARE(prompts.mensajes.size(), base.isEmpty() ? 1 : 0);
        QVERIFY(QFileInfo(directorioBase).isDir());
        QCOMPARE(directorioDatos, directorioBase + QStringLiteral("/data"));
    }

    void cambioDePagina()
    {
        auto v = abrir();
        v->feedback().habilitarBotones(true, true);
        QTest::mouseClick(v->menu(1), Qt::LeftButton);
        QCOMPARE(v->paginaActual(), 1);
        QVERIFY(v->configuracion().isHidden() && !v->herramientas().isHidden());
        QVERIFY(v->configuracion().botonLeer()->isHidden() && v->configuracion().botonEscribir()->isHidden());
        QVERIFY(!v->configuracion().botonSalir()->isHidden());
        QSignalSpy importar(v.get(), &FVelkor::importExportPedido);
        QTest::mouseClick(v->menu(2), Qt::LeftButton);
        QCOMPARE(importar.count(), 1);
        QCOMPARE(v->paginaActual(), 1);  // the page shown does not change
        QTest::mouseClick(v->menu(0), Qt::LeftButton);
        QCOMPARE(v->paginaActual(), 0);
        QVERIFY(!v->configuracion().botonLeer()->isHidden());
    }

    void habilitarBotonesConListaVacia()
    {
        auto v = abrir();
        v->feedback().habilitarBotones(true, false);
        habilitados(controlesDeOperacion(*v), true);
        habilitados(botonesFicheros(*v) + QList<QWidget *>{v->botonLogin()}, false);
        v->ficheros().listaFicheros()->addItem(QStringLiteral("a.csv"));
        v->feedback().habilitarBotones(true, true);
        habilitados(botonesFicheros(*v) + QList<QWidget *>{v->botonLogin()}, true);
        v->feedback().habilitarBotones(false, false);
        habilitados(botonesFicheros(*v) + QList<QWidget *>{v->botonLogin()}, false);
    }

    void barraDeProgreso()
    {
        auto v = abrir();
        auto *barra = v->barraProgreso();
        // 1290 and 2580 twips, at the font's scale
        v->feedback().setSScroll(50);
        QVERIFY(qAbs(barra->width() - 86 * Escala::actual().x) <= 1);
        v->feedback().setSScroll(100);
        QVERIFY(qAbs(barra->width() - 172 * Escala::actual().x) <= 1);
        v->feedback().setSScroll(0);
        QVERIFY(barra->isHidden());
    }

    void textosDeLosControles()
    {
        auto v = abrir();
        ParteConfiguracion &c = v->configuracion();
        ParteHerramientas &h = v->herramientas();
        ParteFicheros &f = v->ficheros();
        const QList<QPair<QPushButton *, const char *>> filas = {
            {v->botonLogin(), "Login"}, {c.botonLeer(), "Leer Configuración"}, {c.botonEscribir(), "Establecer Configuración"},
            {c.botonSalir(), "Salir de Modo Configuración"}, {c.botonHorarios(), "Modificar Horarios"},
            {c.botonCalibrar(), "Inicializar Sensor"}, {h.botonLeerEstado(), "Leer Estado"}, {h.botonAjustarHora(), "Ajustar Fecha/Hora"},
            {f.botonLeerLista(), "Leer lista ficheros"}, {f.botonImportar(0), "Importar"}, {f.botonImportar(1), "Importar y Borrar"},
            {f.botonBorrar(), "Borrar"}, {h.botonTestLocal(), "Realizar Test Local"}, {h.botonTestEnvio(), "Realizar Test Envío"},
            {h.botonPassword(), "Cambiar Password"}, {h.botonAlimentacion(0), "On"}, {h.botonAlimentacion(1), "Off"},
            {v->consola().botonEnviar(), "Send"}, {v->consola().botonBorrar(), "Clean"},
        };
        for (const auto &[boton, titulo] : filas)
            QVERIFY2(boton->text() == QString::fromUtf8(titulo), qPrintable(boton->objectName() + ": " + boton->text()));
    }

    // Every rendering of the icon loads, from small to large, and windows that set none (the
    // dialogs) carry it; the desktop entry is the program's; the logo keeps the shape of the
    // place the window gives it (120 × 52).
    void identidad()
    {
        QVERIFY(prepararAplicacion(*qApp));
        const QList<QSize> tamanos = QApplication::windowIcon().availableSizes();
        QVERIFY(tamanos.size() >= 3 && tamanos.contains(QSize(256, 256)));
        for (const QSize &t : tamanos) {
            QCOMPARE(t.width(), t.height());
            QCOMPARE(QApplication::windowIcon().pixmap(t).size(), t);
        }
        QDialog dialogo;
        QCOMPARE(dialogo.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(ZNT_APP_ID));
        const QPixmap logo(QStringLiteral(":/logo.png"));
        QVERIFY(!logo.isNull());
        QCOMPARE(logo.width() * 52, logo.height() * 120);
    }

    // The window's real message boxes: the product's name as the whole title, the icon asked
    // for, and Qt's own buttons in the program's language.
    void cajasDeMensaje_data()
    {
        QTest::addColumn<bool>("pregunta");
        QTest::addColumn<bool>("icono");
        QTest::addColumn<int>("iconoVisto");
        QTest::newRow("message") << false << false << int(QMessageBox::NoIcon);
        QTest::newRow("information") << false << true << int(QMessageBox::Information);
        QTest::newRow("question") << true << true << int(QMessageBox::Question);
        QTest::newRow("question without icon") << true << false << int(QMessageBox::NoIcon);
    }
    void cajasDeMensaje()
    {
        QFETCH(bool, pregunta);
        QFETCH(bool, icono);
        QFETCH(int, iconoVisto);
        QVERIFY(prepararAplicacion(*qApp));
        // The platform adds a display name of the program's own to every title.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        auto v = abrir();
        PromptsVentana dialogos(v.get());
        QString titulo;
        int iconoCaja = -1;
        QStringList botones;
        alAbrirseDialogo([&](QWidget *w) {
            auto *caja = qobject_cast<QMessageBox *>(w);
            titulo = caja->windowTitle();
            iconoCaja = caja->icon();
            for (QAbstractButton *b : caja->buttons())
                botones.append(b->text().remove(QLatin1Char('&')));
            caja->button(pregunta ? QMessageBox::Yes : QMessageBox::Ok)->click();
            return true;
        });
        if (pregunta)
            QVERIFY(dialogos.pregunta(QStringLiteral("¿Texto?"), icono));
        else
            dialogos.mensaje(QStringLiteral("Texto"), icono);
        QCOMPARE(titulo, QStringLiteral("ZNT-NIVOLUX-CONFIGURATOR"));
        QCOMPARE(iconoCaja, iconoVisto);
        botones.sort();
        if (pregunta)
            QCOMPARE(botones, (QStringList{"No", "Sí"}));
    }
};

ZNT_PRUEBA(TstFVelkor)
#include "tst_fvelkor.moc"
