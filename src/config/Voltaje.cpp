/*
 * Converts the sensor voltage between the device's millivolts and the page's volts, rounding
 * halves to the even neighbour in both directions. For example, "12500" gives 12.5, which becomes
 * "12", while "13500" gives 13.5, which becomes "14".
 */
#include "config/Voltaje.h"

#include "protocol/General.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

// Whole number nearest to v, halves to the even neighbour.
double redondeoPar(double v)
{
    return std::nearbyint(v);  // the default rounding mode rounds halves to even
}

} // namespace

std::optional<QString> voltiosDeConfiguracion(const QString &milivoltios)
{
    bool ok = false;
    const double mv = milivoltios.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(mv))
        return std::nullopt;
    const double v = redondeoPar(mv / 1000.0);
    // The range check comes before the qint16 cast, so an out-of-range value is refused instead of
    // wrapping.
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return QString::number(qint16(v));
}

QString milivoltiosParaConfiguracion(const QString &voltios)
{
    bool ok = false;
    double v = QLocale().toDouble(voltios.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        v = valorNumerico(voltios);
    // Clamps before the qint32 cast: 3000000 volts gives 3e9 mV, which is held at 2147483647.
    const double mv = qBound<double>(std::numeric_limits<qint32>::min(), redondeoPar(v * 1000.0),
                                     std::numeric_limits<qint32>::max());
    return QString::number(qint32(mv));
}
