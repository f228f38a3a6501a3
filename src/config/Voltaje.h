#pragma once
#include <QString>
#include <optional>

// The sensor voltage of the device (whole millivolts, "." decimals) to the volts shown on the page:
// divided by 1000 and rounded to a whole number, halves to the even neighbour.
// Nothing when the value is not a number or the volts do not fit 16 signed bits.
std::optional<QString> voltiosDeConfiguracion(const QString &milivoltios);

// The volts shown on the page (user's locale) to the millivolts written to the device:
// times 1000, rounded halves to even, within 32 signed bits. A text that the locale
// cannot read is taken by its leading number (0 when there is none).
QString milivoltiosParaConfiguracion(const QString &voltios);
