#pragma once

class QComboBox;
struct Combo;

// A Combo on screen. A text that is none of the entries is shown as one more entry,
// greyed so that it cannot be picked again once the user has chosen another.
void mostrarCombo(QComboBox *caja, const Combo &combo);
// The text shown and the selected entry back into the Combo; its entries stay as they are.
void recogerCombo(const QComboBox *caja, Combo &combo);
// After the user picked a real entry, the shown-only text is no longer offered.
void quitarTextoLibre(QComboBox *caja);
