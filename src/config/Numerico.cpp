/*
 * Scans the trimmed text once, accepting one leading sign, digits, and a single occurrence of the
 * first character of the locale's decimal separator.
 */
#include "config/Numerico.h"

#include "protocol/General.h"

bool esNumerico(const QString &texto)
{
    const QString s = recortarEspacios(texto);
    const QString separador = separadorDecimal();
    qsizetype i = 0;
    if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        ++i;
    int cifras = 0;
    bool conSeparador = false;
    for (; i < s.size(); ++i) {
        const QChar ch = s.at(i);
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            ++cifras;
        } else if (!conSeparador && !separador.isEmpty() && ch == separador.at(0)) {
            conSeparador = true;
        } else {
            return false;
        }
    }
    // A digit is required: "+" or a lone separator fail, while, with "." as separator, "-.5" and
    // "5." pass.
    return cifras > 0;
}
