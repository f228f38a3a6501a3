// The main window's start-up, page switching, link choice and feedback routines.
#include "app/Aplicacion.h"
#include "app/FVelkor.h"
#include "base/widgets/Escala.h"
#include "app/EleccionEnlace.h"
#include "app/EtiquetaPulsable.h"
#include "app/FeedbackVentana.h"
#include "app/ParteConsola.h"
#include "app/ParteFicheros.h"
#include "app/ParteHerramientas.h"
#include "app/PromptsVentana.h"
#include "base/Traza.h"
#include "link/EnlaceElegido.h"
#include "base/ValoresPrograma.h"
#include "files/Carpetas.h"
#include "files/widgets/Directorios.h"
#include "support/Guiones.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "support/Pruebas.h"

#include <QtTest>

class TstFVelkor : public QObject
{
    Q_OBJECT

    QTemporaryDir docs;
    PromptsGuion prompts;

    std::unique_ptr<FVelkor> abrir(const QStringList &puertos = {}, bool hayBluetooth = true)
    {
        ArranqueVentana a;
        a.documentos = docs.path();
        a.alternativa = docs.filePath(QStringLiteral("alt"));
        a.puertosExtra = puertos;
        a.hayBluetooth = hayBluetooth;
        a.prompts = &prompts;
        return std::make_unique<FVelkor>(a);
    }
    // Every control an operation's state disables, reached through the window's parts.
    static QList<QWidget *> controlesDeOperacion(FVelkor &v)
    {
        ParteConfiguracion &c = v.configuracion();
        ParteHerramientas &h = v.herramientas();
        return {c.botonLeer(), c.botonEscribir(), c.botonSalir(), c.botonHorarios(), c.botonCalibrar(),
                c.marcoMqtt(), h.botonLeerEstado(), h.botonAjustarHora(), h.botonTestLocal(), h.botonTestEnvio(),
                h.botonPassword(), h.botonAlimentacion(0), h.botonAlimentacion(1), h.marcoAlimentacion(),
                v.ficheros().botonLeerLista(), &v.ficheros(), v.menu(0), v.menu(1), v.menu(2)};
    }
    static QList<QWidget *> botonesFicheros(FVelkor &v)
    {
        return {v.ficheros().botonImportar(0), v.ficheros().botonImportar(1), v.ficheros().botonBorrar()};
    }
    void escribirDatadir(const QByteArray &contenido)
    {
        QDir(docs.path()).mkpath(QStringLiteral("ZNT-NIVOLUX"));
        QFile f(docs.filePath(QStringLiteral("ZNT-NIVOLUX/datadir.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenido);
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
        QVERIFY(!v->configuracion().isHidden());
        QVERIFY(v->herramientas().isHidden());
        QVERIFY(v->eleccionEnlace().opcion(1)->isChecked());
        QVERIFY(!v->eleccionEnlace().opcion(0)->isChecked());
        QVERIFY(v->herramientas().marcoAlimentacion()->isHidden());
        QVERIFY(v->consola().isHidden());
        QVERIFY(!v->configuracion().marcoMqtt()->isHidden());
    }

    // Without a Bluetooth adapter the window starts on the serial port, ready for a login there.
    void sinAdaptadorArrancaEnElPuertoSerie()
    {
        auto v = abrir({QStringLiteral("/dev/ttyZNT-demo")}, false);
        QVERIFY(v->eleccionEnlace().opcion(0)->isChecked());
        QVERIFY(!v->eleccionEnlace().opcion(1)->isChecked());
        QCOMPARE(v->enlace().tipo(), EnlaceElegido::Tipo::Serie);
        QCOMPARE(v->enlace().puertoSerie(), QStringLiteral("/dev/ttyZNT-demo"));
    }

    void soloLoginHabilitadoAlArrancar()
    {
        auto v = abrir();
        QVERIFY(v->botonLogin()->isEnabled());
        const QList<QWidget *> todos = controlesDeOperacion(*v) + botonesFicheros(*v) + v->feedback().controlesOperacion();
        for (QWidget *w : todos)
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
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
        if (existe)
            QDir().mkpath(carpeta);
        escribirDatadir((comillas ? "\"" + carpeta.toUtf8() + "\",otro" : carpeta.toUtf8()) + "\r\n");
        auto v = abrir();
        if (existe) {
            QCOMPARE(directorioDatos, carpeta);
            QVERIFY(prompts.mensajes.isEmpty());
        } else {
            QCOMPARE(prompts.mensajes, QStringList{QStringLiteral("ERROR. El directorio de datos %1 no existe").arg(carpeta)});
            QCOMPARE(directorioDatos, docs.filePath(QStringLiteral("ZNT-NIVOLUX/data")));
        }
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
        if (!guardable)
            QVERIFY(QDir().mkpath(datadir));  // a folder where the file goes: no one can write it
        bool elegida = false;
        QTimer::singleShot(0, v.get(), [&] {
            if (auto *d = qobject_cast<Directorios *>(QApplication::activeModalWidget())) {
                d->initForm(nueva);
                d->findChild<QPushButton *>(QStringLiteral("BAceptarCancelar_0"))->click();
                elegida = true;
            }
        });
        f.BDirectorioDatos_Click();
        QVERIFY(elegida);
        const QString ahora = guardable ? nueva : antes;
        QCOMPARE(f.carpetaDatos(), ahora);
        QCOMPARE(f.rotuloDirectorio()->text(), ahora + QLatin1Char(' '));
        if (guardable) {
            QVERIFY(prompts.mensajes.isEmpty());
            QCOMPARE(leerDatadir(datadir), nueva);
        } else {
            QCOMPARE(prompts.mensajes.size(), 1);
            QVERIFY2(prompts.mensajes.first().startsWith(QStringLiteral("No se pudo guardar ") + datadir),
                     qPrintable(prompts.mensajes.first()));
        }
        QCOMPARE(directorioDatos, antes);  // the program's start-up value is not touched
    }

    void cambioDePagina()
    {
        auto v = abrir();
        v->feedback().habilitarBotones(true, true);
        QTest::mouseClick(v->menu(1), Qt::LeftButton);
        QCOMPARE(v->paginaActual(), 1);
        QVERIFY(v->configuracion().isHidden());
        QVERIFY(!v->herramientas().isHidden());
        QVERIFY(v->configuracion().botonLeer()->isHidden());
        QVERIFY(v->configuracion().botonEscribir()->isHidden());
        QVERIFY(!v->configuracion().botonSalir()->isHidden());
        QSignalSpy importar(v.get(), &FVelkor::importExportPedido);
        QTest::mouseClick(v->menu(2), Qt::LeftButton);
        QCOMPARE(importar.count(), 1);
        QCOMPARE(v->paginaActual(), 1);  // the page shown does not change
        QTest::mouseClick(v->menu(0), Qt::LeftButton);
        QCOMPARE(v->paginaActual(), 0);
        QVERIFY(!v->configuracion().botonLeer()->isHidden());
    }

    void menuDeshabilitadoNoCambiaDePagina()
    {
        auto v = abrir();
        QTest::mouseClick(v->menu(1), Qt::LeftButton);
        QCOMPARE(v->paginaActual(), 0);
    }

    void opcionesDeEnlaceExclusivas()
    {
        auto v = abrir({QStringLiteral("/dev/ttyZNT-demo")});
        auto *serie = v->eleccionEnlace().opcion(0);
        auto *bt = v->eleccionEnlace().opcion(1);
        QVERIFY(v->enlace().enlaceActual() == nullptr);  // Bluetooth until chosen at login
        QTest::mouseClick(serie, Qt::LeftButton);
        QVERIFY(serie->isChecked());
        QVERIFY(!bt->isChecked());
        QCOMPARE(v->enlace().tipo(), EnlaceElegido::Tipo::Serie);
        QCOMPARE(v->enlace().puertoSerie(), QStringLiteral("/dev/ttyZNT-demo"));
        Link *enlace = v->enlace().enlaceActual();
        QVERIFY(enlace != nullptr);
        QCOMPARE(v->enlace().enlaceActual(), enlace);  // made once, kept
        QTest::mouseClick(bt, Qt::LeftButton);
        QVERIFY(bt->isChecked());
        QVERIFY(!serie->isChecked());
        QVERIFY(v->enlace().enlaceActual() == nullptr);
    }

    // The system's ports are asked for only once the window has been painted: the port given
    // on the command line is listed and chosen at once, the others join it a moment later.
    void puertosTrasPrimerPintado()
    {
        ArranqueVentana a;
        a.documentos = docs.path();
        a.alternativa = docs.filePath(QStringLiteral("alt"));
        a.puertosExtra = {QStringLiteral("/dev/ttyZNT-a")};
        a.prompts = &prompts;
        int consultas = 0;
        bool pintadaAlConsultar = false;
        FVelkor *ventana = nullptr;
        a.fuentePuertos = [&] {
            ++consultas;
            pintadaAlConsultar = ventana && ventana->isVisible();
            return QList<PuertoSerie>{{QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0"), {}, {}, {}}};
        };
        FVelkor v(a);
        ventana = &v;
        auto *ccom = v.eleccionEnlace().puertos();
        QCOMPARE(consultas, 0);
        QCOMPARE(ccom->count(), 1);
        QCOMPARE(ccom->currentData().toString(), QStringLiteral("/dev/ttyZNT-a"));
        v.show();
        QCOMPARE(consultas, 0);
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QTRY_COMPARE(consultas, 1);
        QVERIFY(pintadaAlConsultar);
        QCOMPARE(ccom->count(), 2);
        QCOMPARE(ccom->itemData(0).toString(), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(ccom->currentData().toString(), QStringLiteral("/dev/ttyZNT-a"));
        QTest::qWait(50);
        QCOMPARE(consultas, 1);  // once, not at every paint
    }

    void teclasEnCCOMNoHacenNada()
    {
        auto v = abrir({QStringLiteral("/dev/ttyZNT-a"), QStringLiteral("/dev/ttyZNT-b")});
        auto *ccom = v->eleccionEnlace().puertos();
        QCOMPARE(ccom->currentData().toString(), QStringLiteral("/dev/ttyZNT-a"));
        const int antes = ccom->currentIndex();
        QTest::keyClick(ccom, Qt::Key_Down);
        QTest::keyClick(ccom, Qt::Key_End);
        QTest::keyClicks(ccom, QStringLiteral("tty"));
        QCOMPARE(ccom->currentIndex(), antes);
        QVERIFY(!ccom->isEditable());
    }

    void tabuladorSaleDeCCOM_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificador");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
    }
    void tabuladorSaleDeCCOM()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificador);
        auto v = abrir({QStringLiteral("/dev/ttyZNT-a"), QStringLiteral("/dev/ttyZNT-b")});
        v->show();
        v->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(v.get()));
        auto *ccom = v->eleccionEnlace().puertos();
        QTest::mouseClick(v->eleccionEnlace().opcion(0), Qt::LeftButton);
        ccom->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), ccom);
        QTest::keyClick(ccom, Qt::Key(tecla), Qt::KeyboardModifiers(modificador));
        QVERIFY(QApplication::focusWidget() != ccom);
        QCOMPARE(ccom->currentData().toString(), QStringLiteral("/dev/ttyZNT-a"));
    }

    // Started the way the program starts: the folders come from HOME and the XDG settings.
    void carpetasDelSistema_data()
    {
        QTest::addColumn<QByteArray>("userDirs");   // user-dirs.dirs; none when empty
        QTest::addColumn<bool>("documentosEsFichero");
        QTest::addColumn<QString>("base");          // under HOME; empty: the fallback
        QTest::newRow("no Documents folder") << QByteArray() << false << "Documents/ZNT-NIVOLUX";
        QTest::newRow("XDG Documents folder missing")
            << QByteArray("XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n") << false << "Documentos/ZNT-NIVOLUX";
        QTest::newRow("Documents cannot be made") << QByteArray() << true << "";
    }
    void carpetasDelSistema()
    {
        QFETCH(QByteArray, userDirs);
        QFETCH(bool, documentosEsFichero);
        QFETCH(QString, base);
        QTemporaryDir tmp;
        const QString home = tmp.filePath(QStringLiteral("home"));
        const QString config = tmp.filePath(QStringLiteral("config"));
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(config));
        if (!userDirs.isEmpty()) {
            QFile f(config + QStringLiteral("/user-dirs.dirs"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(userDirs);
        }
        if (documentosEsFichero) {
            QFile f(home + QStringLiteral("/Documents"));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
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
        if (base.isEmpty()) {
            QCOMPARE(directorioBase, alternativa + QStringLiteral("/ZNT-NIVOLUX"));
            QCOMPARE(prompts.mensajes.size(), 1);
        } else {
            QCOMPARE(directorioBase, home + QLatin1Char('/') + base);
            QVERIFY(prompts.mensajes.isEmpty());
        }
        QVERIFY(QFileInfo(directorioBase).isDir());
        QCOMPARE(directorioDatos, directorioBase + QStringLiteral("/data"));
    }

    // The window's real message boxes: the product's name as the whole title, the icon asked
    // for, and Qt's own buttons in the program's language.
    void cajasDeMensaje_data()
    {
        QTest::addColumn<int>("clase");  // 0 message, 1 question
        QTest::addColumn<bool>("icono");
        QTest::addColumn<int>("iconoVisto");
        QTest::newRow("message") << 0 << false << int(QMessageBox::NoIcon);
        QTest::newRow("information") << 0 << true << int(QMessageBox::Information);
        QTest::newRow("question") << 1 << true << int(QMessageBox::Question);
        QTest::newRow("question without icon") << 1 << false << int(QMessageBox::NoIcon);
    }
    void cajasDeMensaje()
    {
        QFETCH(int, clase);
        QFETCH(bool, icono);
        QFETCH(int, iconoVisto);
        QVERIFY(prepararAplicacion(*qApp));
        // The platform adds a display name of the program's own to every title.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        auto v = abrir();
        QCOMPARE(v->windowTitle(), QStringLiteral("ZNT-NIVOLUX-CONFIGURATOR  -  v2.5.33.24"));
        PromptsVentana dialogos(v.get());
        QString titulo;
        int iconoCaja = -1;
        QStringList botones;
        QTimer::singleShot(0, this, [&] {
            auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(caja);
            titulo = caja->windowTitle();
            iconoCaja = caja->icon();
            for (QAbstractButton *b : caja->buttons())
                botones.append(b->text().remove(QLatin1Char('&')));
            caja->button(clase == 0 ? QMessageBox::Ok : QMessageBox::Yes)->click();
        });
        if (clase == 0)
            dialogos.mensaje(QStringLiteral("Texto"), icono);
        else
            QVERIFY(dialogos.pregunta(QStringLiteral("¿Texto?"), icono));
        QCOMPARE(titulo, QStringLiteral("ZNT-NIVOLUX-CONFIGURATOR"));
        QCOMPARE(iconoCaja, iconoVisto);
        if (clase == 1) {
            botones.sort();
            QCOMPARE(botones, (QStringList{"No", "Sí"}));
        }
    }

    void habilitarBotonesConListaVacia()
    {
        auto v = abrir();
        v->feedback().habilitarBotones(true, false);
        for (QWidget *w : controlesDeOperacion(*v) + v->feedback().controlesOperacion())
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        for (QWidget *w : botonesFicheros(*v))
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!v->botonLogin()->isEnabled());
        v->ficheros().listaFicheros()->addItem(QStringLiteral("a.csv"));
        v->feedback().habilitarBotones(true, true);
        for (QWidget *w : botonesFicheros(*v))
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        v->feedback().habilitarBotones(false, false);
        QVERIFY(!v->ficheros().botonImportar(0)->isEnabled());
        QVERIFY(!v->botonLogin()->isEnabled());
    }

    void barraDeProgreso()
    {
        auto v = abrir();
        auto *barra = v->barraProgreso();
        v->feedback().setSScroll(50);
        // 1290 and 2580 twips, at the font's scale
        const double escala = Escala::actual().x;
        QVERIFY(qAbs(barra->width() - 86 * escala) <= 1);
        v->feedback().setSScroll(100);
        QVERIFY(qAbs(barra->width() - 172 * escala) <= 1);
        v->feedback().setSScroll(0);
        QVERIFY(barra->isHidden());
    }

    void trazaYEstado()
    {
        auto v = abrir();
        v->feedback().setEstado(QStringLiteral("Leyendo configuración ..."));
        v->feedback().addTRes(QStringLiteral("OK"));
        v->feedback().addTRes(QStringLiteral("A\r\nB"));
        auto *tres = v->consola().traza();
        QCOMPARE(tres->toPlainText(), QStringLiteral("OK\nA\nB"));
        v->feedback().addTRes(QStringLiteral("GPRS_apn:x\r\nGPRS_password:secreto\r\nOK"));
        QVERIFY(!tres->toPlainText().contains(QStringLiteral("secreto")));
        QVERIFY(tres->toPlainText().contains(QStringLiteral("GPRS_password:********")));
        v->consola().BBorrar_Click();
        QVERIFY(tres->toPlainText().isEmpty());
        QCOMPARE(v->lineaEstado()->text(), QStringLiteral("Leyendo configuración ..."));
    }

    // A full pane keeps its newest text; a secret stays masked there too.
    void trazaLlenaConSecreto()
    {
        auto v = abrir();
        for (int i = 0; i < 600; ++i)
            v->feedback().addTRes(QStringLiteral("linea %1 ").arg(i, 3, 10, QLatin1Char('0')).leftJustified(100, QLatin1Char('.')));
        v->feedback().addTRes(QStringLiteral("MQTT_password:secreto\r\nOK"));
        const QString visto = v->consola().traza()->toPlainText();
        QVERIFY(visto.size() <= maxCaracteresTraza);
        QVERIFY(visto.startsWith(QStringLiteral("linea ")));
        QVERIFY(!visto.contains(QStringLiteral("linea 100")));
        QVERIFY(visto.contains(QStringLiteral("linea 599")));
        QVERIFY(visto.endsWith(QStringLiteral("\nMQTT_password:********\nOK")));
        QVERIFY(!visto.contains(QStringLiteral("secreto")));
    }

    void consolaEnsanchaLaVentana()
    {
        auto v = abrir();
        v->setConsola(true);
        QCOMPARE(v->size(), Escala::actual().size(QSize(1219, 763)));
        QVERIFY(!v->consola().isHidden());
        v->setConsola(false);
        QCOMPARE(v->size(), Escala::actual().size(QSize(875, 733)));
    }

    void textosDeLosControles()
    {
        auto v = abrir();
        ParteConfiguracion &c = v->configuracion();
        ParteHerramientas &h = v->herramientas();
        ParteFicheros &f = v->ficheros();
        const QList<QPair<QPushButton *, const char *>> filas = {
            {v->botonLogin(), "Login"}, {c.botonLeer(), "Leer Configuración"},
            {c.botonEscribir(), "Establecer Configuración"}, {c.botonSalir(), "Salir de Modo Configuración"},
            {c.botonHorarios(), "Modificar Horarios"}, {c.botonCalibrar(), "Inicializar Sensor"},
            {h.botonLeerEstado(), "Leer Estado"}, {h.botonAjustarHora(), "Ajustar Fecha/Hora"},
            {f.botonLeerLista(), "Leer lista ficheros"}, {f.botonImportar(0), "Importar"},
            {f.botonImportar(1), "Importar y Borrar"}, {f.botonBorrar(), "Borrar"},
            {h.botonTestLocal(), "Realizar Test Local"}, {h.botonTestEnvio(), "Realizar Test Envío"},
            {h.botonPassword(), "Cambiar Password"}, {h.botonAlimentacion(0), "On"}, {h.botonAlimentacion(1), "Off"},
            {v->consola().botonEnviar(), "Send"}, {v->consola().botonBorrar(), "Clean"},
        };
        for (const auto &[boton, titulo] : filas)
            QVERIFY2(boton->text() == QString::fromUtf8(titulo), qPrintable(boton->objectName() + QStringLiteral(": ") + boton->text()));
    }
};

ZNT_PRUEBA(TstFVelkor)
#include "tst_fvelkor.moc"
