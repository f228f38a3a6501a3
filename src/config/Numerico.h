#pragma once
#include <QString>

// True when the text reads as a plain decimal number in the user's locale: surrounding
// spaces, an optional sign, digits and at most one decimal separator of the locale.
// Group separators and exponents are refused: the text is sent to the device with
// every "," turned into ".", and only a plain number survives that unchanged in value.
bool esNumerico(const QString &texto);
