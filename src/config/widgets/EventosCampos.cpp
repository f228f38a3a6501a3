/*
 * Filters events for the page's fields. vigilar records per-widget rules in reglas and installs
 * the filter. eventFilter then paints the background on focus changes, passes keys to tecla and
 * swallows the wheel on blocked combos. tecla marks the page changed before the keyboard rule
 * decides whether the key goes through.
 */
#include "config/widgets/EventosCampos.h"

#include "config/PaginaConfiguracion.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QWidget>

namespace {

// What counts as a key press: characters (control ones too), Backspace, Enter and
// Escape. Delete, Tab and the movement keys are not.
bool esPulsacion(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        return !e->text().isEmpty();
    }
}

// Only a single ASCII digit character or Backspace counts.
bool esDigitoOBorrado(const QKeyEvent *e)
{
    if (e->key() == Qt::Key_Backspace)
        return true;
    const QString t = e->text();
    return t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9');
}

} // namespace

const QColor EventosCampos::colorConFoco(255, 255, 200);
const QColor EventosCampos::colorSinFoco(255, 255, 255);

void pintarFondo(QWidget *campo, const QColor &color)
{
    QPalette p = campo->palette();
    // Setting both Base and Button covers text boxes and combo faces alike.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Base, color);
        p.setColor(g, QPalette::Button, color);
    }
    campo->setPalette(p);
}

EventosCampos::EventosCampos(PaginaConfiguracion &pagina, QObject *padre) : QObject(padre), pagina(pagina) {}

void EventosCampos::vigilar(QWidget *campo, bool colorFoco, Teclado teclado, bool marca)
{
    reglas.insert(campo, {colorFoco, teclado, marca});
    campo->installEventFilter(this);
    if (colorFoco)
        pintarFondo(campo, colorSinFoco);
    // The combo's popup view gets its own blocked rule with no focus colour and no change mark.
    if (auto *combo = qobject_cast<QComboBox *>(campo); combo && teclado == Teclado::Bloqueado) {
        // Keys in the open list are discarded too; Escape still closes it.
        reglas.insert(combo->view(), {false, Teclado::Bloqueado, false});
        combo->view()->installEventFilter(this);
    }
}

bool EventosCampos::eventFilter(QObject *objeto, QEvent *evento)
{
    const auto r = reglas.constFind(objeto);
    if (r == reglas.constEnd())
        return QObject::eventFilter(objeto, evento);
    auto *campo = static_cast<QWidget *>(objeto);
    switch (evento->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (r->colorFoco)
            pintarFondo(campo, evento->type() == QEvent::FocusIn ? colorConFoco : colorSinFoco);
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return tecla(campo, *r, static_cast<QKeyEvent *>(evento));
    case QEvent::Wheel:
        // The wheel would change a list without the user opening it.
        return r->teclado == Teclado::Bloqueado && qobject_cast<QComboBox *>(campo);
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

bool EventosCampos::tecla(QWidget *campo, const Reglas &r, QKeyEvent *e)
{
    // Only presses mark the page, so a key's release does not count a second time.
    if (e->type() == QEvent::KeyPress && r.marca && esPulsacion(e))
        pagina.setCambios(true);
    // Tab still moves between the fields.
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        return false;
    switch (r.teclado) {
    case Teclado::Libre:
        return false;
    case Teclado::Bloqueado:
        // Every key is swallowed except Escape on a widget that is not a combo, such as the
        // combo's list view, which can still be closed.
        return !(e->key() == Qt::Key_Escape && !qobject_cast<QComboBox *>(campo));
    case Teclado::SoloDigitos:
        // Non-typing keys such as the arrows pass. For example, '5' passes while 'a' is swallowed.
        return esPulsacion(e) && !esDigitoOBorrado(e);
    case Teclado::SoloFlechas:
        // Only Left and Right reach the field; Tab has already passed above.
        return e->key() != Qt::Key_Left && e->key() != Qt::Key_Right;
    }
    return false;
}
