#pragma once
#include <QString>

#include <optional>

// How the sensor set-up reads and writes numbers.

// A number typed in a dialog or held by a label or status field, "2,5" and "2.5" alike on any
// PC; no value when the text, in the local decimal form, is not a plain number.
std::optional<double> leerNumeroSensor(const QString &texto);

// A double in its full text form: up to 15 significant digits, no trailing zeros, local
// decimal separator (1.000 -> "1", 0.950 -> "0,95" on a comma PC).
QString textoDoble(double valor);
// A single-precision number the same way, with up to 7 significant digits.
QString textoSimple(float valor);
