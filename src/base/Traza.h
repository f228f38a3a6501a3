#pragma once
#include <QString>

constexpr int maxCaracteresTraza = 50000;

// What a text adds to the trace pane: the text itself, with a line break when it has none.
QString lineaDeTraza(const QString &texto);

// How many characters to drop from the start of the trace so that it keeps at most
// maxCaracteresTraza of its newest text, from a whole line when one begins inside them.
qsizetype principioDescartado(QStringView traza);

// The trace pane's text after appending: a line break is added when the text has none,
// and past the limit the oldest lines are dropped so the newest text is kept.
QString anadirATraza(const QString &actual, const QString &texto);
