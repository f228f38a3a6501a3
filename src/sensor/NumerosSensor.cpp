#include "sensor/NumerosSensor.h"

#include "config/Numerico.h"
#include "protocol/General.h"

namespace {
QString conSeparadorLocal(QString digitos)
{
    return digitos.replace(QLatin1Char('.'), separadorDecimal());
}
} // namespace

std::optional<double> leerNumeroSensor(const QString &texto)
{
    // Both separators are taken as the local one, so the test sees the number the user means.
    const QString local = formatearNumero(texto, 0);
    if (!esNumerico(local))
        return std::nullopt;
    return valorNumerico(local);
}

QString textoDoble(double valor)
{
    if (valor == 0)
        valor = 0;  // never "-0"
    return conSeparadorLocal(QString::number(valor, 'g', 15));
}

QString textoSimple(float valor)
{
    if (valor == 0)
        valor = 0;
    return conSeparadorLocal(QString::number(double(valor), 'g', 7));
}
