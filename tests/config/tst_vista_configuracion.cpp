// The configuration page's widgets: captions, layout, and what the user does on them (scripts).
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
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include <memory>

namespace {

// The six group boxes of the page widget. Pagina creates them empty; nadaSeSaleNiSeSolapa checks
// the layout inside them, and paginaSinMarcos expects the view to create them when they are
// absent.
const char *const marcos[] = {"FSIM", "FFTP", "FNTP", "FMQTT", "FLECTURA", "FSENSORX"};

// A page widget with the empty frames and the two buttons the window makes, and its view.
struct Pagina
{
    // Owns the frames, the buttons and the view. The view is made its QObject child, as
    // paginaSinMarcos checks, so all of them are deleted with it.
    std::unique_ptr<QWidget> ventana = std::make_unique<QWidget>();
    PaginaConfiguracion datos;
    // Not owned by Pagina: ventana, its parent, deletes it.
    VistaConfiguracion *vista = nullptr;

    explicit Pagina(bool ingles = false)
    {
        // Set before the view is built, so the view's captions come out in the chosen language.
        idiomaIngles = ingles;
        // A fixed size, so the layout checks measure against the same area on every run.
        ventana->resize(861, 520);
        // Frames and buttons are created empty, with BHorarios inside FLECTURA and BCalibrar
        // inside FSENSORX. The view then fills in everything else.
        for (const char *nombre : marcos)
            (new QGroupBox(ventana.get()))->setObjectName(QLatin1String(nombre));
        (new QPushButton(w<QGroupBox>("FLECTURA")))->setObjectName(QStringLiteral("BHorarios"));
        (new QPushButton(w<QGroupBox>("FSENSORX")))->setObjectName(QStringLiteral("BCalibrar"));
        // The data is filled before the view is built, because the view takes it in its
        // constructor.
        valoresIniciales(datos);
        vista = new VistaConfiguracion(ventana.get(), datos);
    }
    template <typename T = QWidget>
    T *w(const QString &nombre) const
    {
        // Searches every descendant by object name. Any count other than exactly one aborts the
        // run with qFatal and reports the count, so a missing or duplicated name never yields an
        // arbitrary widget.
        const QList<T *> hallados = ventana->findChildren<T *>(nombre);
        if (hallados.size() != 1)
            qFatal("%lld controls named %s", qlonglong(hallados.size()), qPrintable(nombre));
        return hallados.first();
    }
};

// Picks entry i (from the end when negative) as the user does: opens the list and clicks the entry.
bool elegir(QComboBox *caja, int i)
{
    // A negative i counts from the end. For example, -1 on a three-entry list becomes index 2.
    if (i < 0)
        i += caja->count();
    caja->showPopup();
    QAbstractItemView *lista = caja->view();
    // Returns false if the popup never appears.
    if (!QTest::qWaitFor([&] { return lista->isVisible(); }))
        return false;
    QTest::qWait(QApplication::doubleClickInterval() + 10);  // a release right after opening is ignored
    const QModelIndex entrada = lista->model()->index(i, 0);
    lista->scrollTo(entrada);
    // Clicks 4 pixels from the left edge, at the vertical centre of the entry's row. The scrollTo
    // above puts that row on screen first.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(4, lista->visualRect(entrada).center().y()));
    // Succeeds only if the popup closed and the chosen entry became current. A click on a disabled
    // entry leaves the index unchanged, so it fails.
    return QTest::qWaitFor([&] { return !lista->isVisible(); }) && caja->currentIndex() == i;
}

void rueda(QWidget *w)
{
    // One wheel notch down (angle delta -120) at point (5,5), with no buttons or modifiers, sent
    // straight to the widget. A script can then check what a wheel turn over a control changes.
    QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
}

// The value a check of config/vista-guiones.tsv names; senales: sensor type changes signalled so far.
QString valor(const Pagina &b, const QString &nombre, int senales)
{
    // "senal" gives the number of tipoSensorCambiado signals so far.
    if (nombre == QLatin1String("senal"))
        return QString::number(senales);
    if (nombre.startsWith(QLatin1String("datos.")))
        return vistaPagina(b.datos).value(nombre.mid(6), QStringLiteral("<none>"));
    // The text before the first dot names the widget, and the rest is the property. For example,
    // "CTIPO.cuenta" reads the entry count of the CTIPO combo box.
    QWidget *w = b.w(nombre.section(QLatin1Char('.'), 0, 0));
    const QString propiedad = nombre.section(QLatin1Char('.'), 1);
    auto *caja = qobject_cast<QComboBox *>(w);
    auto *linea = qobject_cast<QLineEdit *>(w);
    // Bools pass as integers, so true and false give "1" and "0".
    const auto numero = [](auto n) { return QString::number(n); };
    if (propiedad == QLatin1String("visible"))
        return numero(!w->isHidden());
    if (propiedad == QLatin1String("foco"))
        return numero(w->hasFocus());
    if (propiedad == QLatin1String("cuenta"))
        return numero(caja->count());
    if (propiedad == QLatin1String("elegibles")) {
        // Counts the entries whose model flags include ItemIsEnabled. testFlag's bool adds 0 or 1.
        int n = 0;
        for (int i = 0; i < caja->count(); ++i)
            n += caja->model()->flags(caja->model()->index(i, 0)).testFlag(Qt::ItemIsEnabled);
        return numero(n);
    }
    if (propiedad == QLatin1String("cursor"))
        return numero(linea->cursorPosition());
    if (propiedad == QLatin1String("oculta"))
        return numero(linea->echoMode() == QLineEdit::Password);
    if (propiedad == QLatin1String("marcable"))
        return numero(qobject_cast<QAbstractButton *>(w)->isCheckable());
    if (propiedad == QLatin1String("marcado"))
        return numero(qobject_cast<QAbstractButton *>(w)->isChecked());
    if (propiedad == QLatin1String("ultimo"))
        return numero(caja->currentIndex() == caja->count() - 1);
    if (propiedad == QLatin1String("abierta"))
        return numero(caja->view()->isVisible());
    // A combo box is read from its Button colour role and any other widget from Base. name() gives
    // the "#rrggbb" form.
    if (propiedad == QLatin1String("fondo"))
        return w->palette().color(caja ? QPalette::Button : QPalette::Base).name();
    if (propiedad == QLatin1String("marco")) {
        // Walks up through the parents to the nearest QGroupBox and returns its object name, or an
        // empty string if there is none.
        QWidget *m = w->parentWidget();
        while (m && !m->inherits("QGroupBox"))
            m = m->parentWidget();
        return m ? m->objectName() : QString();
    }
    // With no known property, the widget's own text is returned according to its kind: label text,
    // group box title, button text, combo box current text, and otherwise line edit text.
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    if (auto *boton = qobject_cast<QAbstractButton *>(w))
        return boton->text();
    return caja ? caja->currentText() : linea->text();
}

} // namespace

class TstVistaConfiguracion : public QObject
{
    Q_OBJECT

private slots:
    // A pick in a list waits out the double-click interval: shorter, the class runs faster.
    void initTestCase() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(60); }
    void cleanup() { idiomaIngles = false; }

    // Every caption and help line of the page's table, and those of config/vista-rotulos.tsv.
    void rotulos()
    {
        // Each row is [control, Spanish, English]. The rows come from the file and from the
        // caption and help of every page field that has a text.
        QList<QStringList> rotulos;
        for (const FilaFichero &f : casosDeFichero(QStringLiteral("config/vista-rotulos.tsv")))
            rotulos << f.celdas;
        for (const CampoPagina &c : camposPagina())
            for (const RotuloCampo &r : {c.rotulo, c.ayuda})
                if (r.texto.existe())
                    rotulos << QStringList{r.control, QString::fromUtf8(r.texto.es), QString::fromUtf8(r.texto.en)};
        // Builds a page per language and collects every mismatch as "control: shown text", so one
        // failure lists all wrong captions at once.
        for (const bool ingles : {false, true}) {
            Pagina b(ingles);
            QStringList distintos;
            for (const QStringList &r : std::as_const(rotulos)) {
                QWidget *w = b.w(r.first());
                const auto *l = qobject_cast<QLabel *>(w);
                const auto *boton = qobject_cast<QAbstractButton *>(w);
                const QString texto = l ? l->text() : boton ? boton->text() : qobject_cast<QComboBox *>(w)->currentText();
                // Column 1 holds the Spanish text and column 2 the English.
                if (texto != r.at(ingles ? 2 : 1))
                    distintos << r.first() + QStringLiteral(": ") + texto;
            }
            QCOMPARE(distintos, QStringList());
        }
    }

    // Nothing sticks out of its frame nor overlaps another control, for each sensor type.
    void nadaSeSaleNiSeSolapa_data()
    {
        QTest::addColumn<int>("tipo");  // in English for the radar
        for (const int tipo : {0, 1, 2})
            QTest::addRow("type %d", tipo) << tipo;
    }
    void nadaSeSaleNiSeSolapa()
    {
        QFETCH(int, tipo);
        Pagina b(tipo == 1);
        b.datos.CTIPO.seleccionar(tipo);
        CTIPO_Click(b.datos);
        // Alarm mode 1 shows the threshold fields, so they take part in the layout check.
        b.datos.CSENSORUMBRAL.seleccionar(1);
        CSENSORUMBRAL_Click(b.datos);
        // The view lays the page out and the window is shown before any geometry is read.
        b.vista->mostrar();
        b.ventana->show();
        QList<QWidget *> cajas{b.ventana.get()};
        for (const char *nombre : marcos)
            cajas << b.w(nombre);
        // Checks the window, the six frames, PModo and PTipo. Each visible direct child must lie
        // inside its parent's rectangle, and no two siblings may intersect. Each pair is tested
        // once (j > i).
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

    // What the user does on the page and what it then shows: the scripts of config/vista-guiones.tsv.
    void guiones_data() { filasFichero(QStringLiteral("config/vista-guiones.tsv")); }
    void guiones()
    {
        Pagina b;
        // Counts the view's sensor type signals for the "senal" check.
        QSignalSpy senal(b.vista, &VistaConfiguracion::tipoSensorCambiado);
        QMap<QString, QString> foto;
        for (const QString &paso : filaFichero().resto()) {
            const qsizetype igual = paso.indexOf(QLatin1Char('=')), espacio = paso.indexOf(QLatin1Char(' '));
            // A step is a check when it has an '=' that comes before any space. For example,
            // "CTIPO.cuenta=3" is a check. "teclear TSENSORID a=b" is an action, because its space
            // comes first.
            if (igual > 0 && (espacio < 0 || igual < espacio)) {
                const QString nombre = paso.left(igual);
                // QTRY_COMPARE polls until the value matches or the wait runs out, so state
                // updated by queued events still passes.
                QTRY_COMPARE(nombre + QLatin1Char('=') + valor(b, nombre, senal.count()), paso);
                continue;
            }
            // The first word is the verb, the second is the control, and resto is everything after
            // them. For example, "teclear TSENSORID ab cd" gives resto "ab cd".
            const QString verbo = paso.left(espacio), control = paso.section(QLatin1Char(' '), 1, 1);
            const QString resto = paso.section(QLatin1Char(' '), 2);
            // Everything after "dato " goes to poner as one entry for the page data.
            if (verbo == QLatin1String("dato"))
                poner(b.datos, {paso.mid(espacio + 1)});
            else if (verbo == QLatin1String("mostrar"))
                b.vista->mostrar();
            else if (verbo == QLatin1String("recoger"))
                b.vista->recoger();
            else if (verbo == QLatin1String("ventana")) {
                b.ventana->show();
                b.ventana->activateWindow();
                // Waits for the window to become active, so that later focus and key steps reach
                // it.
                QVERIFY(QTest::qWaitForWindowActive(b.ventana.get()));
            }
            else if (verbo == QLatin1String("foto"))
                foto = vistaPagina(b.datos);
            else if (verbo == QLatin1String("igual"))
                QCOMPARE(diferencias(vistaPagina(b.datos), foto), QString());
            else if (verbo == QLatin1String("elegir"))
                QVERIFY(elegir(b.w<QComboBox>(control), resto.toInt()));
            else if (verbo == QLatin1String("ultimo"))
                b.w<QComboBox>(control)->setCurrentIndex(b.w<QComboBox>(control)->count() - 1);
            else if (verbo == QLatin1String("rueda"))
                rueda(b.w(control));
            else if (verbo == QLatin1String("foco"))
                b.w(control)->setFocus();
            else if (verbo == QLatin1String("teclear"))
                QTest::keyClicks(b.w(control), resto);
            else if (verbo == QLatin1String("tecla"))
                QTest::keySequence(b.w(control), QKeySequence::fromString(resto));
            else if (verbo == QLatin1String("cursor"))
                b.w<QLineEdit>(control)->setCursorPosition(resto.toInt());
            else if (verbo == QLatin1String("pegar")) {
                // Pastes through the system clipboard, so the line edit's own paste handling runs.
                QApplication::clipboard()->setText(resto);
                b.w<QLineEdit>(control)->paste();
            }
            else if (verbo == QLatin1String("clic"))
                QTest::mouseClick(b.w(control), Qt::LeftButton, {}, QPoint(8, b.w(control)->height() / 2));
            else if (verbo == QLatin1String("enfocar"))
                b.vista->enfocar(control);
            else
                QFAIL(qPrintable(QStringLiteral("unknown step ") + paso));
        }
    }

    // A page widget without frames gets them; a view without a page widget makes its own.
    void paginaSinMarcos()
    {
        PaginaConfiguracion datos;
        valoresIniciales(datos);
        // A page widget with no frames. The view must create the six frames, a CTIPO showing the
        // pressure type in Spanish, and BCalibrar.
        QWidget vacia;
        auto *v = new VistaConfiguracion(&vacia, datos);
        for (const char *nombre : marcos)
            QVERIFY2(vacia.findChild<QGroupBox *>(QLatin1String(nombre)), nombre);
        QCOMPARE(vacia.findChild<QComboBox *>(QStringLiteral("CTIPO"))->currentText(),
                 QStringLiteral("Sensor presión hidrostática"));
        QVERIFY(vacia.findChild<QPushButton *>(QStringLiteral("BCalibrar")));
        // The view becomes a child of the page widget and is deleted with it, so the test does not
        // delete it.
        QVERIFY(v->parent() == &vacia);
        // With no page widget, the view builds its own, reachable through widget().
        VistaConfiguracion sola(nullptr, datos);
        QVERIFY(sola.widget()->findChild<QLineEdit *>(QStringLiteral("TSENSORID")));
    }
};

ZNT_PRUEBA(TstVistaConfiguracion)
#include "tst_vista_configuracion.moc"
