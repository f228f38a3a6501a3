#pragma once
#include <QString>

struct PaginaConfiguracion;

// Separator written after every entry of a parameter string: the four characters \r\n.
inline const QString separadorParametros = QStringLiteral("\\r\\n");

// The parameter string of the page: "{", every key of the page as "key:value" followed
// by the separator, in a fixed order, then "}". Checks nothing.
QString generarParametrosConfig(const PaginaConfiguracion &pagina);
