#pragma once
#include "config/CamposPagina.h"

#include <QString>
#include <QStringList>
#include <optional>

// The keys of a configuration text that mean something to the configuration page.

// A key the page reads or writes (any letter case): every key of the page's table, one for
// each gain-curve point, the two keys written but never read among them.
bool claveDePagina(const QString &clave);

// The known key a mistyped one most likely means; none when no key is close.
std::optional<QString> clavePrevista(const QString &clave);

// The keys of a configuration text's lines that the page does not know, each once, in the
// order they first appear.
QStringList clavesDesconocidas(const QString &texto);

// The keys every device's configuration fills on the page (all read but the radar's gain
// curve and its offset, which only some sensors have) that the text lacks, in the page's order.
QStringList clavesAusentes(const QString &texto);

// Longest value a text field of the page holds (a text box holds no more).
constexpr qsizetype maxLongitudCampo = 32767;

// The first key of the page whose value in the text is longer than maxLongitudCampo.
std::optional<QString> claveDemasiadoLarga(const QString &texto);

// The key whose value a control of the page shows (its row of the page's table; the first
// point's for the gain curve); empty when the control shows none.
QString claveDeControl(const QString &control);
