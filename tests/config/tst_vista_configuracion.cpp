// The configuration page's widgets: captions, showing and taking back the page, which inputs
// each field takes and which mark the page, sensor type and alarm rows, password masking.
#include "config/CamposPagina.h"
#include "config/ModoAlarma.h"
#include "config/TiposSensor.h"
#include "config/VistaPagina.h"
#include "config/widgets/VistaConfiguracion.h"
#include "base/Idioma.h"
#include "support/Pruebas.h"
#include "support/Tablas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

const char *const marcos[] = {"FSIM", "FFTP", "FNTP", "FMQTT", "FLECTURA", "FSENSORX"};

// A page widget with the empty frames and the two buttons the window makes, and its view.
struct Pagina
{
    std::unique_ptr<QWidget> ventana = std::make_unique<QWidget>();
    PaginaConfiguracion datos;
    VistaConfiguracion *vista = nullptr;

    explicit Pagina(bool ingles = false)
    {
        idiomaIngles = ingles;
        ventana->resize(861, 520);
        for (const char *nombre : marcos)
            (new QGroupBox(ventana.get()))->setObjectName(QLatin1String(nombre));
        (new QPushButton(w<QGroupBox>("FLECTURA")))->setObjectName(QStringLiteral("BHorarios"));
        (new QPushButton(w<QGroupBox>("FSENSORX")))->setObjectName(QStringLiteral("BCalibrar"));
        valoresIniciales(datos);
        vista = new VistaConfiguracion(ventana.get(), datos);
    }
    template <typename T = QWidget>
    T *w(const QString &nombre) const
    {
        const QList<T *> hallados = ventana->findChildren<T *>(nombre);
        if (hallados.size() != 1)
            qFatal("%lld controls named %s", qlonglong(hallados.size()), qPrintable(nombre));
        return hallados.first();
    }
    bool mostrarVentana()
    {
        ventana->show();
        ventana->activateWindow();
        return QTest::qWaitForWindowActive(ventana.get());
    }
    bool oculto(const QStringList &nombres) const
    {
        return std::all_of(nombres.begin(), nombres.end(), [&](const QString &n) { return w(n)->isHidden(); });
    }
    bool visible(const QStringList &nombres) const
    {
        return std::none_of(nombres.begin(), nombres.end(), [&](const QString &n) { return w(n)->isHidden(); });
    }
};

// Picks an entry as the user does: opens the list and clicks the entry.
bool elegir(QComboBox *caja, int i)
{
    caja->showPopup();
    QAbstractItemView *lista = caja->view();
    if (!QTest::qWaitFor([&] { return lista->isVisible(); }))
        return false;
    QTest::qWait(QApplication::doubleClickInterval() + 10);  // a release right after opening is ignored
    const QModelIndex entrada = lista->model()->index(i, 0);
    lista->scrollTo(entrada);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(4, lista->visualRect(entrada).center().y()));
    return QTest::qWaitFor([&] { return !lista->isVisible(); }) && caja->currentIndex() == i;
}

QList<const CampoPagina *> campos(bool combos)
{
    QList<const CampoPagina *> r;
    for (const CampoPagina &c : camposPagina())
        if (combos ? c.combo != nullptr : (c.control && c.control[0] == 'T' && c.texto))
            r.append(&c);
    return r;
}

const QStringList umbrales = {"LUmbralesX", "TSENSORMIN", "TSENSORMAX", "TSENSORHIST", "LHelp_46", "LRaya_0"};
const QStringList filaFtp = {"LRuta", "TFTPPATH", "LHelp_6", "PModo", "PTipo"};

// A key pressed in a field shown with TNTP1 "hor", TSENSORID "123" and both schedules
// "0;6;12", the cursor at 3: the text it leaves (none: unchecked) and whether it marks the page.
struct Tecla { const char *nombre, *control; Qt::Key tecla; Qt::KeyboardModifiers mod; const char *texto; bool marca; };
const Tecla teclasCampo[] = {
    {"Backspace", "TNTP1", Qt::Key_Backspace, {}, "ho", true},
    {"Escape", "TNTP1", Qt::Key_Escape, {}, "hor", true},
    {"Delete", "TNTP1", Qt::Key_Delete, {}, "hor", false},
    {"Left", "TNTP1", Qt::Key_Left, {}, "hor", false},
    {"id digit", "TSENSORID", Qt::Key_7, {}, "1237", true},
    {"id letter", "TSENSORID", Qt::Key_A, {}, "123", true},
    {"id minus", "TSENSORID", Qt::Key_Minus, {}, "123", true},
    {"id space", "TSENSORID", Qt::Key_Space, {}, "123", true},
    {"id Backspace", "TSENSORID", Qt::Key_Backspace, {}, "12", true},
    {"id Left", "TSENSORID", Qt::Key_Left, {}, "123", false},
    {"reading digit", "TSENSORHORALECTURA", Qt::Key_5, {}, "0;6;12", false},
    {"reading Backspace", "TSENSORHORALECTURA", Qt::Key_Backspace, {}, "0;6;12", false},
    {"sending Delete", "TSENSORHORAENVIO", Qt::Key_Delete, {}, "0;6;12", false},
    {"sending paste", "TSENSORHORAENVIO", Qt::Key_V, Qt::ControlModifier, "0;6;12", false},
};

} // namespace

class TstVistaConfiguracion : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { idiomaIngles = false; }

    void controlesEnSuMarco_data()
    {
        QTest::addColumn<QStringList>("controles");
        const auto fila = [](const char *marco, const char *lista) {
            QTest::newRow(marco) << QString::fromLatin1(lista).split(QLatin1Char(' '));
        };
        fila("FSIM", "LSIMAPN LHelp_0 TSIMAPN LSIMUSER LHelp_1 TSIMUSER LSIMPASSWORD LHelp_2 TSIMPASSWORD LSIMTECH LHelp_35 "
                     "CTECNOLOGIA TSIMPIN TSIMPASSWORDVer");
        fila("FFTP", "LFTPSERVER LHelp_5 TFTPSERVER LFTPUSER LHelp_4 TFTPUSER LFTPPASSWORD LHelp_3 TFTPPASSWORD LRuta LHelp_6 "
                     "TFTPPATH PModo LModo OFTPMODO_0 OFTPMODO_1 PTipo LTipo OFTPTIPO_0 OFTPTIPO_1 TFTPPASSWORDVer");
        fila("FMQTT", "LMQTTEnabled LHelp_10 CMQTTENABLED LMQTTSERVER LHelp_17 TMQTTSERVER LMQTTID LHelp_9 TMQTT_ID LMQTTUSER "
                      "LHelp_8 TMQTTUSER LMQTTPASSWORD LHelp_7 TMQTTPASSWORD LMQTTLOGGER LHelp_38 TMQTTLOGGER LMQTTDNS LHelp_39 "
                      "TMQTTDNS LMQTTAT LHelp_40 TMQTTAT LMQTTATR LHelp_41 TMQTTATR TMQTTPASSWORDVer");
        fila("FNTP", "LNTPServer1 LHelp_20 TNTP1 LNTPServer2 LHelp_21 TNTP2");
        fila("FLECTURA", "LLECMODO LHelp_37 CSENSORMODOENVIO LLECTIEMPO LHelp_18 CSENSORSEGUNDOSON LHoraLectura "
                         "LHelpHoraLectura TSENSORHORALECTURA LHoraEnvio LHelpHoraEnvio TSENSORHORAENVIO LBaseTiemposX Label18 "
                         "LBaseTiempos BHorarios LModoAlarmaX LHelp_47 CSENSORUMBRAL LUmbralesX LHelp_46 TSENSORMIN TSENSORMAX "
                         "TSENSORHIST LRaya_0");
        fila("FSENSORX", "LSENSORTIPO LHelp_34 CTIPO LHelp_19 TSENSORID LSENSORVOL LHelp_12 CSENSORVOLTAJE LSENSORTIEMPO "
                         "LHelp_11 CSENSORTIEMPO LSENSORRANGOX LSENSORRANGO LHelp_14 LSENSOROFFSETX LSENSOROFFSET LHelp_15 "
                         "LSENSORSPANX LSENSORSPAN LHelp_31 LDistanciaInicialX LInitRealDistance LHelp_33 LColumnaInicialX "
                         "LinitMeasuredDistance LHelp_13 LADCFactor LZNT_ADCFACTOR LVegaCurve LVegaOffset BCalibrar");
    }
    void controlesEnSuMarco()
    {
        QFETCH(QStringList, controles);
        Pagina b;
        for (const QString &nombre : controles) {
            QWidget *m = b.w(nombre)->parentWidget();
            while (m && !m->inherits("QGroupBox"))
                m = m->parentWidget();
            QVERIFY2(m && m->objectName() == QLatin1String(QTest::currentDataTag()), qPrintable(nombre));
        }
    }

    // Every caption and help line of the page's table, and a few set outside it, in both languages.
    void rotulos_data()
    {
        QTest::addColumn<bool>("ingles");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("texto");
        const auto fila = [](const char *control, const char *es, const char *en, const char *de = "") {
            for (const bool ingles : {false, true})
                QTest::addRow("%s%s %s", de, control, ingles ? "en" : "es")
                    << ingles << QString::fromLatin1(control) << QString::fromUtf8(ingles ? en : es);
        };
        fila("LFTPUSER", "Usuario:", "username:");
        fila("LHelp_1", " Nombre usuario de la tarjeta SIM", " SIM Card Username");
        fila("LHelp_5", " URL del servidor ", "Server URL");
        fila("LMQTTDNS", "Tópico Dns:", "Topic Dns:");
        fila("LHelp_41", " MQTT Tópico AT respuesta", " MQTT topic AT response");
        fila("OFTPMODO_1", "Activo", "Active");
        fila("LTipo", "Tipo transf:", "Type:");
        fila("LHelp_18", " Tiempo máximo (seg) con conexión a red GSM", " Maximun time (sec) with connection to GSM network");
        fila("LHelp_46", " Min / Max / Histeresis (metros)", " Min / Max / Hysteresis (meter)");
        fila("LHelp_47", " Modo de alarma por medida", "Alarm mode");
        fila("LHelp_31", " Rango de corriente del sensor (mA)", " Sensor current rante (mA)");
        fila("LHelp_15", " Corriente mínima del sensor (mA)", "  Sensor mininal current (mA)");
        fila("LColumnaInicialX", "Col. inicial:", "Initial col.:");
        fila("BHorarios", "Modificar Horarios", "Schedule Modification");
        fila("BCalibrar", "Inicializar Sensor", "Initialize Sensor");
        fila("LVegaCurveX", "Curve Factor:", "Curve Factor:");
        fila("CTIPO", "Sensor presión hidrostática", "Submersible Water Pressure");
        for (const CampoPagina &c : camposPagina())
            for (const RotuloCampo &r : {c.rotulo, c.ayuda})
                if (r.texto.existe())
                    fila(r.control, r.texto.es, r.texto.en, "table ");
    }
    void rotulos()
    {
        QFETCH(bool, ingles);
        QFETCH(QString, control);
        QFETCH(QString, texto);
        Pagina b(ingles);
        QWidget *w = b.w(control);
        if (auto *l = qobject_cast<QLabel *>(w))
            QCOMPARE(l->text(), texto);
        else if (auto *boton = qobject_cast<QAbstractButton *>(w))
            QCOMPARE(boton->text(), texto);
        else
            QCOMPARE(qobject_cast<QComboBox *>(w)->currentText(), texto);
    }

    void nadaSeSaleNiSeSolapa_data()
    {
        QTest::addColumn<bool>("ingles");
        QTest::addColumn<int>("tipo");
        QTest::newRow("es pressure") << false << 0;
        QTest::newRow("en radar") << true << 1;
        QTest::newRow("es generic") << false << 2;
    }
    void nadaSeSaleNiSeSolapa()
    {
        QFETCH(bool, ingles);
        QFETCH(int, tipo);
        Pagina b(ingles);
        b.datos.CTIPO.seleccionar(tipo);
        CTIPO_Click(b.datos);
        b.datos.CSENSORUMBRAL.seleccionar(1);
        CSENSORUMBRAL_Click(b.datos);
        b.vista->mostrar();
        b.ventana->show();
        QList<QWidget *> cajas;
        for (const char *nombre : marcos)
            cajas << b.w(nombre);
        for (int i = 0; i < 6; ++i) {
            QVERIFY2(b.ventana->rect().contains(cajas[i]->geometry()), marcos[i]);
            for (int j = i + 1; j < 6; ++j)
                QVERIFY2(!cajas[i]->geometry().intersects(cajas[j]->geometry()), marcos[j]);
        }
        for (QWidget *caja : cajas << b.w("PModo") << b.w("PTipo")) {
            QList<QWidget *> hijos = caja->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            hijos.removeIf([&](QWidget *h) { return !h->isVisibleTo(caja); });
            for (int i = 0; i < hijos.size(); ++i) {
                QVERIFY2(caja->rect().contains(hijos[i]->geometry()), qPrintable(hijos[i]->objectName()));
                for (int j = i + 1; j < hijos.size(); ++j)
                    QVERIFY2(!hijos[i]->geometry().intersects(hijos[j]->geometry()),
                             qPrintable(hijos[i]->objectName() + QLatin1Char(' ') + hijos[j]->objectName()));
            }
        }
    }

    void idaYVuelta()
    {
        Pagina b;
        PaginaConfiguracion &d = b.datos;
        int n = 0;
        for (const CampoPagina *c : campos(false))
            d.*c->texto = QStringLiteral("ñº€ %1").arg(++n);
        poner(d, {"TSENSORID=00123", "CTECNOLOGIA=5G", "CSENSORVOLTAJE=12", "CSENSORMODOENVIO#=3", "CSENSORSEGUNDOSON#=4",
                  "CSENSORUMBRAL#=2", "CTIPO#=1", "CSENSORTIEMPO#=0", "OFTPMODO=01", "OFTPTIPO=00", "CMQTTENABLED=1"});
        b.vista->mostrar();
        QCOMPARE(campos(false).size(), 24);
        for (const CampoPagina *c : campos(false))
            QCOMPARE(b.w<QLineEdit>(QLatin1String(c->control))->text(), d.*c->texto);
        QCOMPARE(b.w<QComboBox>("CTECNOLOGIA")->currentText(), QStringLiteral("5G"));  // outside the list
        QCOMPARE(b.w<QComboBox>("CSENSORVOLTAJE")->currentText(), QStringLiteral("12"));
        QCOMPARE(b.w<QComboBox>("CSENSORMODOENVIO")->currentText(), QStringLiteral("FTP+MQTT"));
        QVERIFY(b.w<QRadioButton>("OFTPMODO_1")->isChecked());
        // Before any reading neither transfer type is chosen.
        QVERIFY(!b.w<QRadioButton>("OFTPTIPO_0")->isChecked() && !b.w<QRadioButton>("OFTPTIPO_1")->isChecked());

        // Spoil the page, then take it back from the screen.
        const PaginaConfiguracion antes = d;
        for (const CampoPagina *c : campos(false))
            d.*c->texto = QStringLiteral("x");
        for (const CampoPagina *c : campos(true))
            (d.*c->combo).ponerTexto(QString());
        poner(d, {"OFTPMODO=10", "OFTPTIPO=10", "CMQTTENABLED=0"});
        b.vista->recoger();
        QVERIFY2(d == antes, qPrintable(diferencias(vistaPagina(d), vistaPagina(antes))));
    }

    void comboConTextoLibre()
    {
        Pagina b;
        b.datos.CTECNOLOGIA.ponerTexto(QStringLiteral("4G "));
        b.datos.cambiosPendientes = false;
        b.vista->mostrar();
        auto *caja = b.w<QComboBox>("CTECNOLOGIA");
        QCOMPARE(caja->count(), 5);
        QCOMPARE(caja->currentText(), QStringLiteral("4G "));
        // Shown, not offered: the user cannot pick it.
        auto *modelo = qobject_cast<QStandardItemModel *>(caja->model());
        QVERIFY(modelo && !modelo->item(4)->isEnabled());
        QVERIFY(b.mostrarVentana());
        QVERIFY(elegir(caja, 1));
        QCOMPARE(caja->count(), 4);
        b.vista->recoger();
        QCOMPARE(b.datos.CTECNOLOGIA.texto, QStringLiteral("2G"));
        QCOMPARE(b.datos.CTECNOLOGIA.indice, 1);
        QVERIFY(b.datos.cambiosPendientes);
    }

    void mostrarNoCuentaComoCambio()
    {
        Pagina b;
        QSignalSpy tipo(b.vista, &VistaConfiguracion::tipoSensorCambiado);
        // A page as a reading leaves it: radar chosen, and a voltage the radar would replace.
        poner(b.datos, {"CTIPO#=1", "CSENSORVOLTAJE=12", "CSENSORUMBRAL#=0", "umbralesVisibles=1", "CSENSORMODOENVIO#=2",
                        "CTECNOLOGIA#=3", "OFTPMODO=10", "CMQTTENABLED=1", "TSIMAPN=apn"});
        const PaginaConfiguracion antes = b.datos;
        b.vista->mostrar();
        QVERIFY2(b.datos == antes, qPrintable(diferencias(vistaPagina(b.datos), vistaPagina(antes))));
        QCOMPARE(tipo.count(), 0);
        QCOMPARE(b.w<QComboBox>("CSENSORVOLTAJE")->currentText(), QStringLiteral("12"));
        QVERIFY(!b.w("TSENSORMIN")->isHidden());
    }

    // Which edits mark the page: typing in most text boxes, picking in every list and option.
    void marcaLaPagina_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("marca");
        for (const char *t : {"TSIMAPN", "TSIMUSER", "TSIMPASSWORD", "TFTPSERVER", "TFTPUSER", "TFTPPATH", "TMQTTSERVER",
                              "TMQTT_ID", "TMQTTUSER", "TMQTTPASSWORD", "TNTP1", "TNTP2", "TSENSORMIN", "TSENSORMAX",
                              "TSENSORHIST", "TSENSORID", "CTECNOLOGIA", "CSENSORVOLTAJE", "CSENSORTIEMPO", "CSENSORSEGUNDOSON",
                              "CSENSORMODOENVIO", "CTIPO", "CSENSORUMBRAL", "OFTPMODO_1", "OFTPTIPO_0", "CMQTTENABLED"})
            QTest::newRow(t) << t << true;
        for (const char *t : {"TSIMPIN", "TFTPPASSWORD", "TMQTTLOGGER", "TMQTTDNS", "TMQTTAT", "TMQTTATR",
                              "TSENSORHORALECTURA", "TSENSORHORAENVIO"})
            QTest::newRow(t) << t << false;
    }
    void marcaLaPagina()
    {
        QFETCH(QString, control);
        QFETCH(bool, marca);
        Pagina b;
        b.vista->mostrar();
        QVERIFY(b.mostrarVentana());
        QVERIFY(!b.datos.cambiosPendientes);
        QWidget *w = b.w(control);
        if (qobject_cast<QLineEdit *>(w))
            QTest::keyClick(w, Qt::Key_5);
        else if (auto *caja = qobject_cast<QComboBox *>(w))
            QVERIFY(elegir(caja, caja->count() - 1));
        else
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
        QCOMPARE(b.datos.cambiosPendientes, marca);
    }

    // What a key does to a field: the identifier takes digits only, the schedules nothing.
    void teclas_data() { filas(teclasCampo); }
    void teclas()
    {
        const Tecla &t = fila(teclasCampo);
        Pagina b;
        poner(b.datos, {"TNTP1=hor", "TSENSORID=123", "TSENSORHORALECTURA=0;6;12", "TSENSORHORAENVIO=0;6;12"});
        b.vista->mostrar();
        auto *campo = b.w<QLineEdit>(QLatin1String(t.control));
        campo->setCursorPosition(3);
        QTest::keyClick(campo, t.tecla, t.mod);
        QCOMPARE(campo->text(), QString::fromLatin1(t.texto));
        QCOMPARE(b.datos.cambiosPendientes, t.marca);
    }

    // The cursor still moves in a schedule; pasting letters into the identifier does nothing.
    void cursorYPegar()
    {
        Pagina b;
        poner(b.datos, {"TSENSORID=12", "TSENSORHORALECTURA=0;6;12"});
        b.vista->mostrar();
        auto *t = b.w<QLineEdit>("TSENSORHORALECTURA");
        t->setCursorPosition(3);
        QTest::keyClick(t, Qt::Key_Home);
        QCOMPARE(t->cursorPosition(), 3);
        QTest::keyClick(t, Qt::Key_Left);
        QCOMPARE(t->cursorPosition(), 2);
        QTest::keyClick(t, Qt::Key_Right);
        QTest::keyClick(t, Qt::Key_Right);
        QCOMPARE(t->cursorPosition(), 4);
        auto *id = b.w<QLineEdit>("TSENSORID");
        id->setCursorPosition(2);
        QApplication::clipboard()->setText(QStringLiteral("ZNT-3"));
        id->paste();
        QCOMPARE(id->text(), QStringLiteral("12"));
        QApplication::clipboard()->setText(QStringLiteral("34"));
        id->paste();
        QCOMPARE(id->text(), QStringLiteral("1234"));
    }

    void combosSinTeclado_data()
    {
        QTest::addColumn<QString>("control");
        QCOMPARE(campos(true).size(), 7);
        for (const CampoPagina *c : campos(true))
            QTest::newRow(c->control) << QString::fromLatin1(c->control);
    }
    void combosSinTeclado()
    {
        QFETCH(QString, control);
        Pagina b;
        auto *caja = b.w<QComboBox>(control);
        const int elegida = caja->count() - 1;
        caja->setCurrentIndex(elegida);
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_PageUp, Qt::Key_A, Qt::Key_2, Qt::Key_O})
            QTest::keyClick(caja, k);
        QTest::keyClick(caja, Qt::Key_Down, Qt::AltModifier);  // would open the list
        QWheelEvent rueda(QPointF(5, 5), caja->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(caja, &rueda);
        QCOMPARE(caja->currentIndex(), elegida);
        QVERIFY(!caja->view()->isVisible());
        QVERIFY(!b.datos.cambiosPendientes);
    }

    void coloresDeFoco_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("colorea");
        for (const char *c : {"TSIMAPN", "TSIMPIN", "TFTPPASSWORD", "TMQTTATR", "TSENSORID", "TFTPUSER", "CTECNOLOGIA", "CTIPO",
                              "CSENSORMODOENVIO"})
            QTest::newRow(c) << c << true;
        for (const char *c : {"CSENSORUMBRAL", "TSENSORHORALECTURA"})
            QTest::newRow(c) << c << false;
    }
    void coloresDeFoco()
    {
        QFETCH(QString, control);
        QFETCH(bool, colorea);
        Pagina b;
        QVERIFY(b.mostrarVentana());
        QWidget *w = b.w(control);
        const QPalette::ColorRole fondo = qobject_cast<QComboBox *>(w) ? QPalette::Button : QPalette::Base;
        const QColor inicial = w->palette().color(fondo);
        w->setFocus();
        QTRY_VERIFY(w->hasFocus());
        QCOMPARE(w->palette().color(fondo), colorea ? QColor(255, 255, 200) : inicial);
        b.w("TNTP2")->setFocus();
        QTRY_VERIFY(!w->hasFocus());
        QCOMPARE(w->palette().color(fondo), colorea ? QColor(Qt::white) : inicial);
    }

    void tipoSensor()
    {
        Pagina b;
        QSignalSpy tipo(b.vista, &VistaConfiguracion::tipoSensorCambiado);
        QVERIFY(b.mostrarVentana());
        // Typed but not yet taken into the page: the refresh after the pick must keep it.
        QTest::keyClicks(b.w("TSIMUSER"), QStringLiteral("ana"));
        b.datos.cambiosPendientes = false;
        auto *caja = b.w<QComboBox>("CTIPO");
        auto *voltaje = b.w<QComboBox>("CSENSORVOLTAJE");
        QVERIFY(elegir(caja, 2));
        QCOMPARE(voltaje->count(), 1);
        QCOMPARE(voltaje->currentText(), QStringLiteral("32"));
        QVERIFY(b.oculto({"LSENSORRANGO", "LHelp_31", "LColumnaInicialX", "LinitMeasuredDistance", "BCalibrar"}));
        QVERIFY(b.visible({"LZNT_ADCFACTOR"}));
        QCOMPARE(b.w<QLabel>("LHelp_14")->text(), QStringLiteral(" Valor máximo del sensor (mA)"));
        QCOMPARE(b.w<QLabel>("LDistanciaInicialX")->text(), QStringLiteral("Valor. inicial:"));
        QCOMPARE(tipo.count(), 1);
        QVERIFY(b.datos.cambiosPendientes);
        QCOMPARE(b.datos.CTIPO.datoSeleccionado(), 2);
        QCOMPARE(b.w<QLineEdit>("TSIMUSER")->text(), QStringLiteral("ana"));

        QVERIFY(elegir(caja, 1));
        QCOMPARE(voltaje->currentText(), QStringLiteral("24"));
        QVERIFY(b.visible({"LSENSORRANGO", "BCalibrar"}));
        QCOMPARE(b.w<QLabel>("LColumnaInicialX")->text(), QStringLiteral("Nivel inicial:"));
        QCOMPARE(tipo.count(), 2);
    }

    void modoAlarmaYModoEnvio()
    {
        Pagina b;
        poner(b.datos, {"rutaModoTipoFtpVisibles=0", "FFTPCaption=Configuración de servidor WEB"});
        b.vista->mostrar();
        QVERIFY(b.oculto({"LRuta", "PModo", "TSENSORMIN"}));  // alarm "off" at start-up
        QCOMPARE(b.w<QGroupBox>("FFTP")->title(), QStringLiteral("Configuración de servidor WEB"));
        QVERIFY(b.mostrarVentana());
        QVERIFY(elegir(b.w<QComboBox>("CSENSORMODOENVIO"), 1));
        QVERIFY(b.visible(filaFtp));
        QCOMPARE(b.w<QGroupBox>("FFTP")->title(), QStringLiteral("Configuración de servidor FTP"));
        QVERIFY(elegir(b.w<QComboBox>("CSENSORUMBRAL"), 2));
        QVERIFY(b.visible(umbrales));
        QVERIFY(elegir(b.w<QComboBox>("CSENSORUMBRAL"), 0));
        QVERIFY(b.oculto({"TSENSORHIST", "LRaya_0"}));
    }

    // A check may name a field its rows hide (thresholds with the alarm mode "off"): the focus
    // shows that row first, and the page keeps it shown.
    void enfocarMuestraSuFila_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QStringList>("fila");
        QTest::newRow("minimum threshold") << "TSENSORMIN" << umbrales;
        QTest::newRow("hysteresis") << "TSENSORHIST" << umbrales;
        QTest::newRow("FTP path") << "TFTPPATH" << filaFtp;
    }
    void enfocarMuestraSuFila()
    {
        QFETCH(QString, campo);
        QFETCH(QStringList, fila);
        Pagina b;
        b.datos.rutaModoTipoFtpVisibles = false;
        b.vista->mostrar();
        QVERIFY(b.mostrarVentana());
        QVERIFY(b.oculto({campo}));
        const int alarma = b.datos.CSENSORUMBRAL.indice;
        b.vista->enfocar(campo);
        QVERIFY(b.visible(fila));
        QTRY_VERIFY(b.w(campo)->hasFocus());
        b.vista->mostrar();
        QVERIFY(b.visible({campo}));
        QCOMPARE(b.datos.CSENSORUMBRAL.indice, alarma);
        QVERIFY(!b.datos.cambiosPendientes);
    }

    void clavesOcultas()
    {
        for (const char *control : {"TSIMPASSWORD", "TFTPPASSWORD", "TMQTTPASSWORD"}) {
            Pagina b;
            auto *clave = b.w<QLineEdit>(QLatin1String(control));
            auto *ver = b.w<QToolButton>(QLatin1String(control) + QStringLiteral("Ver"));
            QCOMPARE(clave->echoMode(), QLineEdit::Password);
            QVERIFY(ver->isCheckable());
            ver->click();
            QCOMPARE(clave->echoMode(), QLineEdit::Normal);
            ver->click();
            QCOMPARE(clave->echoMode(), QLineEdit::Password);
            QVERIFY(!b.datos.cambiosPendientes);
        }
    }

    void paginaSinMarcos()
    {
        PaginaConfiguracion datos;
        valoresIniciales(datos);
        QWidget vacia;
        auto *v = new VistaConfiguracion(&vacia, datos);
        for (const char *nombre : marcos)
            QVERIFY2(vacia.findChild<QGroupBox *>(QLatin1String(nombre)), nombre);
        QCOMPARE(vacia.findChild<QComboBox *>(QStringLiteral("CTIPO"))->currentText(),
                 QStringLiteral("Sensor presión hidrostática"));
        QVERIFY(vacia.findChild<QPushButton *>(QStringLiteral("BCalibrar")));
        QVERIFY(v->parent() == &vacia);
        VistaConfiguracion sola(nullptr, datos);
        QVERIFY(sola.widget()->findChild<QLineEdit *>(QStringLiteral("TSENSORID")));
    }
};

ZNT_PRUEBA(TstVistaConfiguracion)
#include "tst_vista_configuracion.moc"
