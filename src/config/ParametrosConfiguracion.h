#pragma once
#include <QString>

struct PaginaConfiguracion;

// Separator written after every entry of a parameter string: the four characters \r\n.
inline const QString separadorParametros = QStringLiteral("\\r\\n");

// True when a value holds "{", "}" or the separator: sent as it stands it would break
// the parameter string (the device would read other keys out of it).
bool rompeParametros(const QString &valor);

// The parameter string of the page: "{", every key of the page as "key:value" followed
// by the separator, in a fixed order, then "}". Checks nothing.
QString generarParametrosConfig(const PaginaConfiguracion &pagina);
