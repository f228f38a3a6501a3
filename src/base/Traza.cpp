#include "base/Traza.h"

namespace {
const QString salto = QStringLiteral("\r\n");
}

QString lineaDeTraza(const QString &texto)
{
    return texto.contains(salto) ? texto : texto + salto;
}

qsizetype principioDescartado(QStringView traza)
{
    if (traza.size() <= maxCaracteresTraza)
        return 0;
    const qsizetype fuera = traza.size() - maxCaracteresTraza;
    // Start at a whole line when one begins inside what is kept.
    const QStringView resto = traza.mid(fuera);
    const qsizetype corte = resto.indexOf(salto);
    if (corte >= 0 && corte + 2 < resto.size())
        return fuera + corte + 2;
    return fuera;
}

QString anadirATraza(const QString &actual, const QString &texto)
{
    const QString t = actual + lineaDeTraza(texto);
    return t.mid(principioDescartado(t));
}
