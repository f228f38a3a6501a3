// The configuration page's widgets: captions, showing and taking back the page, which inputs
// each field takes and which mark the page, sensor type and alarm rows, password masking.
#include "config/CamposPagina.h"
#include "config/ModoAlarma.h"
#include "config/TiposSensor.h"
#include "config/VistaPagina.h"
#include "config/widgets/VistaConfiguracion.h"
#include "base/Idioma.h"
#include "support/Pruebas.h"
#include "support/TablaFichero.h"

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
#include <QStyleHints>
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

// The page's text boxes that hold text fields, or its combos.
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

} // namespace

class TstVistaConfiguracion : public QObject
{
    Q_OBJECT

private slots:
    // A pick in a list waits out the double-click interval: shorter, the class runs faster.
    void initTestCase() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(60); }
    void cleanup() { idiomaIngles = false; }

    void controlesEnSuMarco_data() { filasFichero(QStringLiteral("config/vista-marcos.tsv")); }
    void controlesEnSuMarco()
    {
        const FilaFichero c = filaFichero();
        Pagina b;
        for (const QString &nombre : c.resto()) {
            QWidget *m = b.w(nombre)->parentWidget();
            while (m && !m->inherits("QGroupBox"))
                m = m->parentWidget();
            QVERIFY2(m && m->objectName() == c["marco"], qPrintable(nombre));
        }
    }

    // Every caption and help line of the page's table, and those of config/vista-rotulos.tsv.
    void rotulos()
    {
        QList<QStringList> rotulos;
        for (const FilaFichero &f : casosDeFichero(QStringLiteral("config/vista-rotulos.tsv")))
            rotulos << f.celdas;
        for (const CampoPagina &c : camposPagina())
            for (const RotuloCampo &r : {c.rotulo, c.ayuda})
                if (r.texto.existe())
                    rotulos << QStringList{r.control, QString::fromUtf8(r.texto.es), QString::fromUtf8(r.texto.en)};
        for (const bool ingles : {false, true}) {
            Pagina b(ingles);
            QStringList distintos;
            for (const QStringList &r : std::as_const(rotulos)) {
                QWidget *w = b.w(r.first());
                const auto *l = qobject_cast<QLabel *>(w);
                const auto *boton = qobject_cast<QAbstractButton *>(w);
                const QString texto = l ? l->text() : boton ? boton->text() : qobject_cast<QComboBox *>(w)->currentText();
                if (texto != r.at(ingles ? 2 : 1))
                    distintos << r.first() + QStringLiteral(": ") + texto;
            }
            QCOMPARE(distintos, QStringList());
        }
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
        QList<QWidget *> cajas{b.ventana.get()};
        for (const char *nombre : marcos)
            cajas << b.w(nombre);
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

    // Which edits mark the page (a key typed, the last entry picked, a click), and which fields
    // turn yellow while they have the focus.
    void marcaYColor_data() { filasFichero(QStringLiteral("config/vista-campos.tsv")); }
    void marcaYColor()
    {
        const FilaFichero c = filaFichero();
        Pagina b;
        b.datos.umbralesVisibles = true;
        b.vista->mostrar();
        QVERIFY(b.mostrarVentana());
        QVERIFY(!b.datos.cambiosPendientes);
        QWidget *w = b.w(c["control"]);
        const QPalette::ColorRole fondo = qobject_cast<QComboBox *>(w) ? QPalette::Button : QPalette::Base;
        const QColor inicial = w->palette().color(fondo);
        w->setFocus();
        QTRY_VERIFY(w->hasFocus());
        QCOMPARE(w->palette().color(fondo), c.si("colorea") ? QColor(255, 255, 200) : inicial);
        if (qobject_cast<QLineEdit *>(w))
            QTest::keyClick(w, Qt::Key_5);
        else if (auto *caja = qobject_cast<QComboBox *>(w))
            QVERIFY(elegir(caja, caja->count() - 1));
        else
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
        QCOMPARE(b.datos.cambiosPendientes, c.si("marca"));
        b.w(c["control"] == QLatin1String("TNTP2") ? QStringLiteral("TNTP1") : QStringLiteral("TNTP2"))->setFocus();
        QTRY_VERIFY(!w->hasFocus());
        QCOMPARE(w->palette().color(fondo), c.si("colorea") ? QColor(Qt::white) : inicial);
    }

    void teclas_data() { filasFichero(QStringLiteral("config/vista-teclas.tsv")); }
    void teclas()
    {
        const FilaFichero c = filaFichero();
        Pagina b;
        poner(b.datos, {"TNTP1=hor", "TSENSORID=123", "TSENSORHORALECTURA=0;6;12", "TSENSORHORAENVIO=0;6;12"});
        b.vista->mostrar();
        auto *campo = b.w<QLineEdit>(c["control"]);
        campo->setCursorPosition(3);
        const QKeyCombination tecla = QKeySequence::fromString(c["tecla"])[0];
        QTest::keyClick(campo, tecla.key(), tecla.keyboardModifiers());
        QCOMPARE(campo->text(), c["texto"]);
        QCOMPARE(b.datos.cambiosPendientes, c.si("marca"));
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

    // Lists are picked with the mouse only: keys and the wheel change nothing.
    void combosSinTeclado()
    {
        Pagina b;
        QCOMPARE(campos(true).size(), 7);
        for (const CampoPagina *c : campos(true)) {
            auto *caja = b.w<QComboBox>(QLatin1String(c->control));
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
            QVERIFY2(!b.datos.cambiosPendientes, c->control);
        }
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
        Pagina b;
        for (const char *control : {"TSIMPASSWORD", "TFTPPASSWORD", "TMQTTPASSWORD"}) {
            auto *clave = b.w<QLineEdit>(QLatin1String(control));
            auto *ver = b.w<QToolButton>(QLatin1String(control) + QStringLiteral("Ver"));
            QCOMPARE(clave->echoMode(), QLineEdit::Password);
            QVERIFY(ver->isCheckable());
            ver->click();
            QCOMPARE(clave->echoMode(), QLineEdit::Normal);
            ver->click();
            QCOMPARE(clave->echoMode(), QLineEdit::Password);
        }
        QVERIFY(!b.datos.cambiosPendientes);
    }

    // A page widget without frames gets them; a view without a page widget makes its own.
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
