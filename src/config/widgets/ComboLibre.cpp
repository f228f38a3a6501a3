/*
 * Shows a Combo in a QComboBox and reads it back. A text that matches no entry is appended as a
 * disabled extra item tagged with rolLibre. recogerCombo can then tell it from a real entry, and
 * quitarTextoLibre can remove it.
 */
#include "config/widgets/ComboLibre.h"

#include "config/Combo.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace {
constexpr int rolLibre = Qt::UserRole + 1;

bool esLibre(const QComboBox *caja, int i)
{
    return caja->itemData(i, rolLibre).toBool();
}
} // namespace

void mostrarCombo(QComboBox *caja, const Combo &combo)
{
    // Signals are blocked so that clearing and refilling the box does not reach the page's change
    // handlers.
    const QSignalBlocker bloqueo(caja);
    caja->clear();
    for (qsizetype i = 0; i < combo.elementos.size(); ++i)
        caja->addItem(combo.elementos.at(i), i < combo.datos.size() ? QVariant(combo.datos.at(i)) : QVariant());

    // A stored index counts only when its entry still carries the same text; a stale index falls
    // to the free-text case.
    const bool enLista = combo.indice >= 0 && combo.indice < combo.elementos.size()
                         && combo.elementos.at(combo.indice) == combo.texto;
    if (enLista) {
        caja->setCurrentIndex(combo.indice);
    } else if (combo.texto.isEmpty()) {
        caja->setCurrentIndex(-1);
    } else {
        caja->addItem(combo.texto);
        const int i = caja->count() - 1;
        caja->setItemData(i, true, rolLibre);
        // Greying applies only when the box uses a QStandardItemModel.
        if (auto *modelo = qobject_cast<QStandardItemModel *>(caja->model()))
            modelo->item(i)->setEnabled(false);
        caja->setCurrentIndex(i);
    }
}

void recogerCombo(const QComboBox *caja, Combo &combo)
{
    const int i = caja->currentIndex();
    if (i < 0) {
        combo.texto.clear();
        combo.indice = -1;
    } else if (esLibre(caja, i)) {
        combo.texto = caja->itemText(i);
        combo.indice = -1;
    } else if (i < combo.elementos.size() && combo.elementos.at(i) == caja->itemText(i)) {
        combo.seleccionar(i);
    } else {
        combo.ponerTexto(caja->itemText(i));
    }
}

void quitarTextoLibre(QComboBox *caja)
{
    const int ultimo = caja->count() - 1;
    // The free text is removed only when it is the last item, carries the tag and is no longer the
    // current item.
    if (ultimo >= 0 && ultimo != caja->currentIndex() && esLibre(caja, ultimo)) {
        const QSignalBlocker bloqueo(caja);
        caja->removeItem(ultimo);
    }
}
