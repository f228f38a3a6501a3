#pragma once
#include <QList>
#include <QString>

struct PaginaConfiguracion;

// Separator written after every entry of a parameter string: the four characters \r\n.
inline const QString separadorParametros = QStringLiteral("\\r\\n");

// True when a value holds "{", "}" or the separator: sent as it stands it would break
// the parameter string (the device would read other keys out of it).
bool rompeParametros(const QString &valor);

// One "key:value" entry of a parameter string.
struct EntradaParametro
{
    QString clave;
    QString valor;
};

// The entries of the page's parameter string, in its order (the generic sensor's type comes
// twice, as in the string).
QList<EntradaParametro> entradasParametros(const PaginaConfiguracion &pagina);

// The parameter string of the page: "{", every key of the page as "key:value" followed
// by the separator, in a fixed order, then "}". Checks nothing.
QString generarParametrosConfig(const PaginaConfiguracion &pagina);
