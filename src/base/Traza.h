#pragma once
#include <QString>

constexpr int maxCaracteresTraza = 50000;

// The trace pane's text after appending: a line break is added when the text has none,
// and past the limit the oldest lines are dropped so the newest text is kept.
QString anadirATraza(const QString &actual, const QString &texto);
