// The configuration page's widgets: captions, showing and taking back the page,
// which edits mark it, keyboard rules, sensor type and password masking.
#include "config/CamposPagina.h"
#include "config/PaginaConfiguracion.h"
#include "config/widgets/VistaConfiguracion.h"
#include "config/VistaPagina.h"
#include "base/Idioma.h"
#include "config/ModoAlarma.h"
#include "config/TiposSensor.h"
#include "support/Pruebas.h"

#include <QAbstractItemView>
#include <QCheckBox>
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
struct Banco
{
    std::unique_ptr<QWidget> ventana = std::make_unique<QWidget>();
    PaginaConfiguracion datos;
    VistaConfiguracion *vista = nullptr;

    explicit Banco(bool ingles = false)
    {
        idiomaIngles = ingles;
        ventana->resize(861, 520);
        for (const char *nombre : marcos) {
            auto *m = new QGroupBox(ventana.get());
            m->setObjectName(QLatin1String(nombre));
        }
        for (const char *nombre : {"BHorarios", "BCalibrar"}) {
            auto *b = new QPushButton(ventana->findChild<QGroupBox *>(QLatin1String(
                                          QByteArray(nombre) == "BHorarios" ? "FLECTURA" : "FSENSORX")));
            b->setObjectName(QLatin1String(nombre));
        }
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

using P = PaginaConfiguracion;

// The text boxes (T...) and the combo boxes of the page's table, with their fields.
QList<const CampoPagina *> camposTexto()
{
    QList<const CampoPagina *> campos;
    for (const CampoPagina &c : camposPagina())
        if (c.control && c.control[0] == 'T' && c.texto)
            campos.append(&c);
    return campos;
}
QList<const CampoPagina *> camposCombo()
{
    QList<const CampoPagina *> campos;
    for (const CampoPagina &c : camposPagina())
        if (c.combo)
            campos.append(&c);
    return campos;
}

} // namespace

class TstVistaConfiguracion : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { idiomaIngles = false; }

    void controlesEnSuMarco_data();
    void controlesEnSuMarco();
    void rotulos_data();
    void rotulos();
    void rotulosDeLaTabla_data();
    void rotulosDeLaTabla();
    void nadaSeSaleNiSeSolapa_data();
    void nadaSeSaleNiSeSolapa();
    void idaYVuelta();
    void comboConTextoLibre();
    void mostrarNoCuentaComoCambio();
    void marcaLaPagina_data();
    void marcaLaPagina();
    void idSoloDigitos_data();
    void idSoloDigitos();
    void idNoAdmitePegarLetras();
    void horariosSoloLectura_data();
    void horariosSoloLectura();
    void combosSinTeclado_data();
    void combosSinTeclado();
    void coloresDeFoco_data();
    void coloresDeFoco();
    void tipoSensor();
    void modoAlarmaYModoEnvio();
    void enfocarMuestraSuFila_data();
    void enfocarMuestraSuFila();
    void clavesOcultas_data();
    void clavesOcultas();
    void paginaSinMarcos();
};

void TstVistaConfiguracion::controlesEnSuMarco_data()
{
    QTest::addColumn<QString>("marco");
    QTest::addColumn<QStringList>("controles");
    auto fila = [](const char *marco, const QString &lista) {
        QTest::newRow(marco) << QString::fromLatin1(marco) << lista.split(QLatin1Char(' '));
    };
    fila("FSIM", "LSIMAPN LHelp_0 TSIMAPN LSIMUSER LHelp_1 TSIMUSER LSIMPASSWORD LHelp_2 TSIMPASSWORD "
                 "LSIMTECH LHelp_35 CTECNOLOGIA TSIMPIN TSIMPASSWORDVer");
    fila("FFTP", "LFTPSERVER LHelp_5 TFTPSERVER LFTPUSER LHelp_4 TFTPUSER LFTPPASSWORD LHelp_3 TFTPPASSWORD "
                 "LRuta LHelp_6 TFTPPATH PModo LModo OFTPMODO_0 OFTPMODO_1 PTipo LTipo OFTPTIPO_0 OFTPTIPO_1 "
                 "TFTPPASSWORDVer");
    fila("FMQTT", "LMQTTEnabled LHelp_10 CMQTTENABLED LMQTTSERVER LHelp_17 TMQTTSERVER LMQTTID LHelp_9 TMQTT_ID "
                  "LMQTTUSER LHelp_8 TMQTTUSER LMQTTPASSWORD LHelp_7 TMQTTPASSWORD LMQTTLOGGER LHelp_38 "
                  "TMQTTLOGGER LMQTTDNS LHelp_39 TMQTTDNS LMQTTAT LHelp_40 TMQTTAT LMQTTATR LHelp_41 TMQTTATR "
                  "TMQTTPASSWORDVer");
    fila("FNTP", "LNTPServer1 LHelp_20 TNTP1 LNTPServer2 LHelp_21 TNTP2");
    fila("FLECTURA", "LLECMODO LHelp_37 CSENSORMODOENVIO LLECTIEMPO LHelp_18 CSENSORSEGUNDOSON LHoraLectura "
                     "LHelpHoraLectura TSENSORHORALECTURA LHoraEnvio LHelpHoraEnvio TSENSORHORAENVIO "
                     "LBaseTiemposX Label18 LBaseTiempos BHorarios LModoAlarmaX LHelp_47 CSENSORUMBRAL "
                     "LUmbralesX LHelp_46 TSENSORMIN TSENSORMAX TSENSORHIST LRaya_0");
    fila("FSENSORX", "LSENSORTIPO LHelp_34 CTIPO LHelp_19 TSENSORID LSENSORVOL LHelp_12 CSENSORVOLTAJE "
                     "LSENSORTIEMPO LHelp_11 CSENSORTIEMPO LSENSORRANGOX LSENSORRANGO LHelp_14 LSENSOROFFSETX "
                     "LSENSOROFFSET LHelp_15 LSENSORSPANX LSENSORSPAN LHelp_31 LDistanciaInicialX "
                     "LInitRealDistance LHelp_33 LColumnaInicialX LinitMeasuredDistance LHelp_13 LADCFactor "
                     "LZNT_ADCFACTOR LVegaCurve LVegaOffset BCalibrar");
}

void TstVistaConfiguracion::controlesEnSuMarco()
{
    QFETCH(QString, marco);
    QFETCH(QStringList, controles);
    Banco b;
    for (const QString &nombre : controles) {
        QWidget *w = b.w(nombre);
        QWidget *m = w->parentWidget();
        while (m && !m->inherits("QGroupBox"))
            m = m->parentWidget();
        QVERIFY2(m && m->objectName() == marco, qPrintable(nombre));
    }
}

void TstVistaConfiguracion::rotulos_data()
{
    QTest::addColumn<bool>("ingles");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("texto");
    const struct
    {
        const char *control, *es, *en;
    } filas[] = {
        {"LFTPUSER", "Usuario:", "username:"},
        {"LHelp_1", " Nombre usuario de la tarjeta SIM", " SIM Card Username"},
        {"LHelp_5", " URL del servidor ", "Server URL"},
        {"LMQTTDNS", "Tópico Dns:", "Topic Dns:"},
        {"LHelp_41", " MQTT Tópico AT respuesta", " MQTT topic AT response"},
        {"OFTPMODO_1", "Activo", "Active"},
        {"LTipo", "Tipo transf:", "Type:"},
        {"LHelp_18", " Tiempo máximo (seg) con conexión a red GSM", " Maximun time (sec) with connection to GSM network"},
        {"LHelp_46", " Min / Max / Histeresis (metros)", " Min / Max / Hysteresis (meter)"},
        {"LHelp_47", " Modo de alarma por medida", "Alarm mode"},
        {"LHelp_31", " Rango de corriente del sensor (mA)", " Sensor current rante (mA)"},
        {"LHelp_15", " Corriente mínima del sensor (mA)", "  Sensor mininal current (mA)"},
        {"LColumnaInicialX", "Col. inicial:", "Initial col.:"},
        {"BHorarios", "Modificar Horarios", "Schedule Modification"},
        {"BCalibrar", "Inicializar Sensor", "Initialize Sensor"},
        {"LVegaCurveX", "Curve Factor:", "Curve Factor:"},
        {"CTIPO", "Sensor presión hidrostática", "Submersible Water Pressure"},
    };
    for (const auto &f : filas) {
        QTest::addRow("%s es", f.control) << false << f.control << QString::fromUtf8(f.es);
        QTest::addRow("%s en", f.control) << true << f.control << QString::fromUtf8(f.en);
    }
}

void TstVistaConfiguracion::rotulos()
{
    QFETCH(bool, ingles);
    QFETCH(QString, control);
    QFETCH(QString, texto);
    Banco b(ingles);
    QWidget *w = b.w(control);
    QString visto;
    if (auto *l = qobject_cast<QLabel *>(w))
        visto = l->text();
    else if (auto *boton = qobject_cast<QAbstractButton *>(w))
        visto = boton->text();
    else if (auto *caja = qobject_cast<QComboBox *>(w))
        visto = caja->currentText();
    QCOMPARE(visto, texto);
}

void TstVistaConfiguracion::rotulosDeLaTabla_data()
{
    QTest::addColumn<bool>("ingles");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("es");
    QTest::addColumn<QString>("en");
    for (const CampoPagina &c : camposPagina()) {
        for (const RotuloCampo &r : {c.rotulo, c.ayuda}) {
            if (!r.texto.existe())
                continue;
            for (const bool ingles : {false, true})
                QTest::addRow("%s %s %s", c.control, r.control, ingles ? "en" : "es")
                    << ingles << QString::fromLatin1(r.control) << QString::fromUtf8(r.texto.es)
                    << QString::fromUtf8(r.texto.en);
        }
    }
}

// Every caption and help line of the page's table is on the page, in the chosen language.
void TstVistaConfiguracion::rotulosDeLaTabla()
{
    QFETCH(bool, ingles);
    QFETCH(QString, control);
    QFETCH(QString, es);
    QFETCH(QString, en);
    Banco b(ingles);
    QCOMPARE(b.w<QLabel>(control)->text(), ingles ? en : es);
}

void TstVistaConfiguracion::nadaSeSaleNiSeSolapa_data()
{
    QTest::addColumn<bool>("ingles");
    QTest::addColumn<int>("tipo");
    QTest::newRow("es pressure") << false << 0;
    QTest::newRow("en radar") << true << 1;
    QTest::newRow("es generic") << false << 2;
}

void TstVistaConfiguracion::nadaSeSaleNiSeSolapa()
{
    QFETCH(bool, ingles);
    QFETCH(int, tipo);
    Banco b(ingles);
    b.datos.CTIPO.seleccionar(tipo);
    CTIPO_Click(b.datos);
    b.datos.CSENSORUMBRAL.seleccionar(1);
    CSENSORUMBRAL_Click(b.datos);
    b.vista->mostrar();
    b.ventana->show();

    const QRect pagina = b.ventana->rect();
    QList<QWidget *> cajas;
    for (const char *nombre : marcos)
        cajas << b.w(nombre);
    cajas << b.w("PModo") << b.w("PTipo");
    for (int i = 0; i < 6; ++i) {
        QVERIFY2(pagina.contains(cajas[i]->geometry()), marcos[i]);
        for (int j = i + 1; j < 6; ++j)
            QVERIFY2(!cajas[i]->geometry().intersects(cajas[j]->geometry()), marcos[j]);
    }
    for (QWidget *caja : std::as_const(cajas)) {
        QList<QWidget *> hijos;
        for (QWidget *h : caja->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (h->isVisibleTo(caja))
                hijos << h;
        }
        for (int i = 0; i < hijos.size(); ++i) {
            const QString nombre = hijos[i]->objectName();
            QVERIFY2(caja->rect().contains(hijos[i]->geometry()), qPrintable(nombre));
            for (int j = i + 1; j < hijos.size(); ++j)
                QVERIFY2(!hijos[i]->geometry().intersects(hijos[j]->geometry()),
                         qPrintable(nombre + QLatin1Char(' ') + hijos[j]->objectName()));
        }
    }
}

void TstVistaConfiguracion::idaYVuelta()
{
    Banco b;
    P &d = b.datos;
    int n = 0;
    for (const CampoPagina *c : camposTexto())
        d.*c->texto = QStringLiteral("ñº€ %1").arg(++n);
    d.TSENSORID = QStringLiteral("00123");
    d.CTECNOLOGIA.ponerTexto(QStringLiteral("5G"));   // outside the list
    d.CSENSORVOLTAJE.ponerTexto(QStringLiteral("12"));
    d.CSENSORMODOENVIO.seleccionar(3);
    d.CSENSORSEGUNDOSON.seleccionar(4);
    d.CSENSORUMBRAL.seleccionar(2);
    d.CTIPO.seleccionar(1);
    d.CSENSORTIEMPO.seleccionar(0);
    d.OFTPMODO = {false, true};
    d.OFTPTIPO = {false, false};  // before any reading neither is chosen
    d.CMQTTENABLED = true;
    b.vista->mostrar();

    QCOMPARE(camposTexto().size(), 24);
    for (const CampoPagina *c : camposTexto())
        QCOMPARE(b.w<QLineEdit>(QLatin1String(c->control))->text(), d.*c->texto);
    QCOMPARE(b.w<QComboBox>("CTECNOLOGIA")->currentText(), QStringLiteral("5G"));
    QCOMPARE(b.w<QComboBox>("CSENSORVOLTAJE")->currentText(), QStringLiteral("12"));
    QCOMPARE(b.w<QComboBox>("CSENSORMODOENVIO")->currentText(), QStringLiteral("FTP+MQTT"));
    QVERIFY(b.w<QRadioButton>("OFTPMODO_1")->isChecked());
    QVERIFY(!b.w<QRadioButton>("OFTPTIPO_0")->isChecked() && !b.w<QRadioButton>("OFTPTIPO_1")->isChecked());

    // Spoil the page, then take it back from the screen.
    const P antes = d;
    for (const CampoPagina *c : camposTexto())
        d.*c->texto = QStringLiteral("x");
    for (const CampoPagina *c : camposCombo())
        (d.*c->combo).ponerTexto(QString());
    d.OFTPMODO = {true, false};
    d.OFTPTIPO = {true, false};
    d.CMQTTENABLED = false;
    b.vista->recoger();
    QVERIFY2(d == antes, qPrintable(diferencias(vistaPagina(d), vistaPagina(antes))));
}

void TstVistaConfiguracion::comboConTextoLibre()
{
    Banco b;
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

void TstVistaConfiguracion::mostrarNoCuentaComoCambio()
{
    Banco b;
    QSignalSpy tipo(b.vista, &VistaConfiguracion::tipoSensorCambiado);
    // A page as a reading leaves it: radar chosen, and a voltage the radar would replace.
    b.datos.CTIPO.seleccionar(1);
    b.datos.CSENSORVOLTAJE.ponerTexto(QStringLiteral("12"));
    b.datos.CSENSORUMBRAL.seleccionar(0);
    b.datos.umbralesVisibles = true;
    b.datos.CSENSORMODOENVIO.seleccionar(2);
    b.datos.CTECNOLOGIA.seleccionar(3);
    b.datos.OFTPMODO = {true, false};
    b.datos.CMQTTENABLED = true;
    b.datos.TSIMAPN = QStringLiteral("apn");
    const P antes = b.datos;

    b.vista->mostrar();

    QVERIFY2(b.datos == antes, qPrintable(diferencias(vistaPagina(b.datos), vistaPagina(antes))));
    QCOMPARE(tipo.count(), 0);
    QCOMPARE(b.w<QComboBox>("CSENSORVOLTAJE")->currentText(), QStringLiteral("12"));
    QVERIFY(!b.w("TSENSORMIN")->isHidden());
}

void TstVistaConfiguracion::marcaLaPagina_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("tecla");  // 0: a click or a pick instead
    QTest::addColumn<bool>("marca");

    for (const char *t : {"TSIMAPN", "TSIMUSER", "TSIMPASSWORD", "TFTPSERVER", "TFTPUSER", "TFTPPATH",
                          "TMQTTSERVER", "TMQTT_ID", "TMQTTUSER", "TMQTTPASSWORD", "TNTP1", "TNTP2",
                          "TSENSORMIN", "TSENSORMAX", "TSENSORHIST", "TSENSORID"})
        QTest::addRow("%s key", t) << t << int(Qt::Key_5) << true;
    for (const char *t : {"TSIMPIN", "TFTPPASSWORD", "TMQTTLOGGER", "TMQTTDNS", "TMQTTAT", "TMQTTATR",
                          "TSENSORHORALECTURA", "TSENSORHORAENVIO"})
        QTest::addRow("%s key", t) << t << int(Qt::Key_5) << false;
    QTest::newRow("Backspace") << "TNTP1" << int(Qt::Key_Backspace) << true;
    QTest::newRow("Escape") << "TNTP1" << int(Qt::Key_Escape) << true;
    QTest::newRow("Delete") << "TNTP1" << int(Qt::Key_Delete) << false;
    QTest::newRow("Left") << "TNTP1" << int(Qt::Key_Left) << false;
    for (const char *c : {"CTECNOLOGIA", "CSENSORVOLTAJE", "CSENSORTIEMPO", "CSENSORSEGUNDOSON",
                          "CSENSORMODOENVIO", "CTIPO", "CSENSORUMBRAL", "OFTPMODO_1", "OFTPTIPO_0",
                          "CMQTTENABLED"})
        QTest::addRow("%s", c) << c << 0 << true;
}

void TstVistaConfiguracion::marcaLaPagina()
{
    QFETCH(QString, control);
    QFETCH(int, tecla);
    QFETCH(bool, marca);
    Banco b;
    b.datos.TNTP1 = QStringLiteral("hora");
    b.vista->mostrar();
    QVERIFY(b.mostrarVentana());
    QVERIFY(!b.datos.cambiosPendientes);

    QWidget *w = b.w(control);
    if (tecla) {
        QTest::keyClick(w, Qt::Key(tecla));
    } else if (auto *caja = qobject_cast<QComboBox *>(w)) {
        QVERIFY(elegir(caja, caja->count() - 1));
    } else {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
    }
    QCOMPARE(b.datos.cambiosPendientes, marca);
}

void TstVistaConfiguracion::idSoloDigitos_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("marca");
    QTest::newRow("digit") << int(Qt::Key_7) << "1237" << true;
    QTest::newRow("letter") << int(Qt::Key_A) << "123" << true;
    QTest::newRow("minus") << int(Qt::Key_Minus) << "123" << true;
    QTest::newRow("space") << int(Qt::Key_Space) << "123" << true;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << "12" << true;
    QTest::newRow("Left") << int(Qt::Key_Left) << "123" << false;
}

void TstVistaConfiguracion::idSoloDigitos()
{
    QFETCH(int, tecla);
    QFETCH(QString, texto);
    QFETCH(bool, marca);
    Banco b;
    b.datos.TSENSORID = QStringLiteral("123");
    b.vista->mostrar();
    auto *id = b.w<QLineEdit>("TSENSORID");
    id->setCursorPosition(3);
    QTest::keyClick(id, Qt::Key(tecla));
    QCOMPARE(id->text(), texto);
    QCOMPARE(b.datos.cambiosPendientes, marca);
}

void TstVistaConfiguracion::idNoAdmitePegarLetras()
{
    Banco b;
    b.datos.TSENSORID = QStringLiteral("12");
    b.vista->mostrar();
    auto *id = b.w<QLineEdit>("TSENSORID");
    id->setCursorPosition(2);
    QApplication::clipboard()->setText(QStringLiteral("ZNT-3"));
    id->paste();
    QCOMPARE(id->text(), QStringLiteral("12"));
    QApplication::clipboard()->setText(QStringLiteral("34"));
    id->paste();
    QCOMPARE(id->text(), QStringLiteral("1234"));
}

void TstVistaConfiguracion::horariosSoloLectura_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("reading") << "TSENSORHORALECTURA";
    QTest::newRow("sending") << "TSENSORHORAENVIO";
}

void TstVistaConfiguracion::horariosSoloLectura()
{
    QFETCH(QString, control);
    Banco b;
    b.datos.TSENSORHORALECTURA = b.datos.TSENSORHORAENVIO = QStringLiteral("0;6;12");
    b.vista->mostrar();
    auto *t = b.w<QLineEdit>(control);
    t->setCursorPosition(3);
    for (Qt::Key k : {Qt::Key_5, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home})
        QTest::keyClick(t, k);
    QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(t->text(), QStringLiteral("0;6;12"));
    QCOMPARE(t->cursorPosition(), 3);
    QTest::keyClick(t, Qt::Key_Left);
    QCOMPARE(t->cursorPosition(), 2);
    QTest::keyClick(t, Qt::Key_Right);
    QTest::keyClick(t, Qt::Key_Right);
    QCOMPARE(t->cursorPosition(), 4);
    QVERIFY(!b.datos.cambiosPendientes);
}

void TstVistaConfiguracion::combosSinTeclado_data()
{
    QTest::addColumn<QString>("control");
    QCOMPARE(camposCombo().size(), 7);
    for (const CampoPagina *c : camposCombo())
        QTest::newRow(c->control) << QString::fromLatin1(c->control);
}

void TstVistaConfiguracion::combosSinTeclado()
{
    QFETCH(QString, control);
    Banco b;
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

void TstVistaConfiguracion::coloresDeFoco_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("colorea");
    for (const char *c : {"TSIMAPN", "TSIMPIN", "TFTPPASSWORD", "TMQTTATR", "TSENSORID", "TFTPUSER",
                          "CTECNOLOGIA", "CTIPO", "CSENSORMODOENVIO"})
        QTest::newRow(c) << c << true;
    for (const char *c : {"CSENSORUMBRAL", "TSENSORHORALECTURA"})
        QTest::newRow(c) << c << false;
}

void TstVistaConfiguracion::coloresDeFoco()
{
    QFETCH(QString, control);
    QFETCH(bool, colorea);
    Banco b;
    QVERIFY(b.mostrarVentana());
    QWidget *w = b.w(control);
    const QPalette::ColorRole fondo = qobject_cast<QComboBox *>(w) ? QPalette::Button : QPalette::Base;
    const QColor inicial = w->palette().color(fondo);
    const QColor amarillo(255, 255, 200);

    w->setFocus();
    QTRY_VERIFY(w->hasFocus());
    QCOMPARE(w->palette().color(fondo), colorea ? amarillo : inicial);
    b.w("TNTP2")->setFocus();
    QTRY_VERIFY(!w->hasFocus());
    QCOMPARE(w->palette().color(fondo), colorea ? QColor(Qt::white) : inicial);
}

void TstVistaConfiguracion::tipoSensor()
{
    Banco b;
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
    for (const char *oculto : {"LSENSORRANGO", "LHelp_31", "LColumnaInicialX", "LinitMeasuredDistance", "BCalibrar"})
        QVERIFY2(b.w(oculto)->isHidden(), oculto);
    QVERIFY(!b.w("LZNT_ADCFACTOR")->isHidden());
    QCOMPARE(b.w<QLabel>("LHelp_14")->text(), QStringLiteral(" Valor máximo del sensor (mA)"));
    QCOMPARE(b.w<QLabel>("LDistanciaInicialX")->text(), QStringLiteral("Valor. inicial:"));
    QCOMPARE(tipo.count(), 1);
    QVERIFY(b.datos.cambiosPendientes);
    QCOMPARE(b.datos.CTIPO.datoSeleccionado(), 2);
    QCOMPARE(b.w<QLineEdit>("TSIMUSER")->text(), QStringLiteral("ana"));

    QVERIFY(elegir(caja, 1));
    QCOMPARE(voltaje->currentText(), QStringLiteral("24"));
    QVERIFY(!b.w("LSENSORRANGO")->isHidden());
    QVERIFY(!b.w("BCalibrar")->isHidden());
    QCOMPARE(b.w<QLabel>("LColumnaInicialX")->text(), QStringLiteral("Nivel inicial:"));
    QCOMPARE(tipo.count(), 2);
}

void TstVistaConfiguracion::modoAlarmaYModoEnvio()
{
    Banco b;
    b.datos.rutaModoTipoFtpVisibles = false;
    b.datos.FFTPCaption = QStringLiteral("Configuración de servidor WEB");
    b.vista->mostrar();
    QVERIFY(b.w("LRuta")->isHidden() && b.w("PModo")->isHidden());
    QCOMPARE(b.w<QGroupBox>("FFTP")->title(), QStringLiteral("Configuración de servidor WEB"));
    QVERIFY(b.w("TSENSORMIN")->isHidden());  // alarm "off" at start-up
    QVERIFY(b.mostrarVentana());

    QVERIFY(elegir(b.w<QComboBox>("CSENSORMODOENVIO"), 1));
    for (const char *visible : {"LRuta", "TFTPPATH", "LHelp_6", "PModo", "PTipo"})
        QVERIFY2(!b.w(visible)->isHidden(), visible);
    QCOMPARE(b.w<QGroupBox>("FFTP")->title(), QStringLiteral("Configuración de servidor FTP"));

    auto *umbral = b.w<QComboBox>("CSENSORUMBRAL");
    QVERIFY(elegir(umbral, 2));
    for (const char *visible : {"LUmbralesX", "TSENSORMIN", "TSENSORMAX", "TSENSORHIST", "LHelp_46", "LRaya_0"})
        QVERIFY2(!b.w(visible)->isHidden(), visible);
    QVERIFY(elegir(umbral, 0));
    QVERIFY(b.w("TSENSORHIST")->isHidden() && b.w("LRaya_0")->isHidden());
}

void TstVistaConfiguracion::enfocarMuestraSuFila_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QStringList>("fila");  // shown with it
    const QStringList umbrales = {"LUmbralesX", "TSENSORMIN", "TSENSORMAX", "TSENSORHIST", "LHelp_46", "LRaya_0"};
    QTest::newRow("minimum threshold") << "TSENSORMIN" << umbrales;
    QTest::newRow("hysteresis") << "TSENSORHIST" << umbrales;
    QTest::newRow("FTP path") << "TFTPPATH" << QStringList{"LRuta", "TFTPPATH", "LHelp_6", "PModo", "PTipo"};
}

// A check may name a field its rows hide (thresholds with the alarm mode "off"): the focus
// shows that row first, and the page keeps it shown.
void TstVistaConfiguracion::enfocarMuestraSuFila()
{
    QFETCH(QString, campo);
    QFETCH(QStringList, fila);
    Banco b;
    b.datos.rutaModoTipoFtpVisibles = false;
    b.vista->mostrar();
    QVERIFY(b.mostrarVentana());
    QVERIFY(b.w(campo)->isHidden());
    const int alarma = b.datos.CSENSORUMBRAL.indice;

    b.vista->enfocar(campo);
    for (const QString &visible : fila)
        QVERIFY2(!b.w(visible)->isHidden(), qPrintable(visible));
    QTRY_VERIFY(b.w(campo)->hasFocus());
    b.vista->mostrar();
    QVERIFY(!b.w(campo)->isHidden());
    QCOMPARE(b.datos.CSENSORUMBRAL.indice, alarma);
    QVERIFY(!b.datos.cambiosPendientes);
}

void TstVistaConfiguracion::clavesOcultas_data()
{
    QTest::addColumn<QString>("control");
    for (const char *c : {"TSIMPASSWORD", "TFTPPASSWORD", "TMQTTPASSWORD"})
        QTest::newRow(c) << c;
}

void TstVistaConfiguracion::clavesOcultas()
{
    QFETCH(QString, control);
    Banco b;
    auto *clave = b.w<QLineEdit>(control);
    auto *ver = b.w<QToolButton>(control + QStringLiteral("Ver"));
    QCOMPARE(clave->echoMode(), QLineEdit::Password);
    QVERIFY(ver->isCheckable());
    ver->click();
    QCOMPARE(clave->echoMode(), QLineEdit::Normal);
    ver->click();
    QCOMPARE(clave->echoMode(), QLineEdit::Password);
    QVERIFY(!b.datos.cambiosPendientes);
}

void TstVistaConfiguracion::paginaSinMarcos()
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

    VistaConfiguracion sola(nullptr, datos);
    QVERIFY(sola.widget()->findChild<QLineEdit *>(QStringLiteral("TSENSORID")));
    QVERIFY(v->parent() == &vacia);
}

ZNT_PRUEBA(TstVistaConfiguracion)
#include "tst_vista_configuracion.moc"
