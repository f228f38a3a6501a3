#include "sensor/CurvaGanancia.h"

#include "base/Idioma.h"
#include "sensor/NumerosSensor.h"
#include "protocol/General.h"

#include <optional>

namespace {

// The value compared: the text rounded to 6 decimals on its own digits.
std::optional<double> leerSeisDecimales(const QString &texto)
{
    if (!leerNumeroSensor(texto))
        return std::nullopt;
    return valorNumerico(formatearNumero(texto, 6));
}

} // namespace

QString nivelGanancia(float rangoX, int punto)
{
    const float paso = rangoX / 8.0f;
    return textoSimple(float(punto) * paso);
}

QString rotuloGanancia(int punto)
{
    return texto("Ganancia ", "Gain ") + QString::number(punto);
}

QString ayudaGanancia(float rangoX, int punto)
{
    return texto(" Ajuste ganancia rango nivel:  [ ", " Gain adjustment. Level range:  [ ")
         + nivelGanancia(rangoX, punto) + QStringLiteral("m ]");
}

QString rotuloGananciaInicial(int punto)
{
    return QStringLiteral("Ganancia %1:").arg(punto);
}

QString ayudaGananciaInicial(int punto)
{
    return QStringLiteral(" Ajuste ganancia rango nivel:  [ %1,000m ]").arg(punto);
}

QStringList repartirGanancias(const QString &gains)
{
    QStringList cajas(puntosGanancia, QStringLiteral("1"));
    if (gains.isEmpty())
        return cajas;
    const QStringList items = gains.split(QLatin1Char(';'));
    for (qsizetype i = 0; i < items.size() && i < puntosGanancia; ++i)
        cajas[i] = items.at(i);
    return cajas;
}

CurvaComprobada comprobarCurva(const QStringList &ganancias, const QString &offset)
{
    CurvaComprobada r;
    QStringList valores;
    for (qsizetype i = 0; i < ganancias.size(); ++i) {
        const std::optional<double> g = leerSeisDecimales(ganancias.at(i));
        if (!g || *g < 0.95 || *g > 1.05) {
            r.fallo = FalloCurva::Ganancia;
            r.punto = int(i);
            return r;
        }
        valores.append(textoDoble(*g));
    }
    const std::optional<double> o = leerSeisDecimales(offset);
    if (!o || *o < -1 || *o > 1) {
        r.fallo = FalloCurva::Offset;
        return r;
    }
    r.gains = valores.join(QLatin1Char(';'));
    r.offset = textoDoble(*o);
    return r;
}

QString textoFalloCurva(FalloCurva f)
{
    switch (f) {
    case FalloCurva::Ninguno:
        return {};
    case FalloCurva::Ganancia:
        return texto("El valor de la ganancia debe ser un valor entre 0,95 y 1,05",
                     "Gain value must be between 0,95 and 1,05");
    case FalloCurva::Offset:
        return texto("El valor del offset ser un valor entre -1 y 1", "Offset value must be between -1 and 1");
    }
    return {};
}
