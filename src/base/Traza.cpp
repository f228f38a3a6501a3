#include "base/Traza.h"

QString anadirATraza(const QString &actual, const QString &texto)
{
    const QString salto = QStringLiteral("\r\n");
    QString t = actual + texto;
    if (!texto.contains(salto))
        t += salto;
    if (t.size() <= maxCaracteresTraza)
        return t;
    t = t.right(maxCaracteresTraza);
    // Start at a whole line when one begins inside what is kept.
    const qsizetype corte = t.indexOf(salto);
    if (corte >= 0 && corte + 2 < t.size())
        t = t.mid(corte + 2);
    return t;
}
