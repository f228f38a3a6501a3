#pragma once
#include <QString>

// What every secret value is shown as.
inline const QString mascaraSecreto = QStringLiteral("********");

// A configuration text ("key:value" lines) or a parameter string ("{key:value\r\n...}")
// made fit for display: the values of the page's secret keys and of the access password's
// key (any letter case) become "********".
// An empty value stays empty.
// A key at the start of a line (after CR LF, or a lone CR or LF) has the value the
// configuration reader takes: all up to the next CR LF, whatever it holds.
// A key after "{" or the four characters \r\n is a parameter-string entry: its value runs
// to the next four-character separator, or to the "}" that ends the text or its line.
// The one-parameter command "SETPARAM,key,value" has its value up to the next CR LF.
// Mask a device text before changing its line ends.
QString ocultarSecretos(const QString &texto);
