#include "sensor/ComprobacionSensor.h"
#include "sensor/NumerosSensor.h"

#include "base/Idioma.h"
#include "config/TiposSensor.h"

#include <algorithm>
#include <cmath>

namespace {

// A sum of typed decimals may land a hair above the limit it equals in decimal
// (1,1 + 2,2 against 3,3); such a sum counts as equal.
bool noSupera(double suma, double limite)
{
    return suma <= limite + 1e-9 * std::max(1.0, std::fabs(limite));
}

// Offset and span, the same in both dialogs.
FalloSensor comprobarCorriente(const DatosSensor &d)
{
    const auto offset = leerNumeroSensor(d.offset);
    if (!offset)
        return FalloSensor::OffsetNoNumerico;
    if (*offset < 0)
        return FalloSensor::OffsetNegativo;
    const auto span = leerNumeroSensor(d.span);
    if (!span)
        return FalloSensor::SpanNoNumerico;
    if (*span < 0)
        return FalloSensor::SpanNegativo;
    if (*span > 20)
        return FalloSensor::SpanMayorDeVeinte;
    if (!noSupera(*span + *offset, 20))
        return FalloSensor::SpanOffsetMayorDeVeinte;
    return FalloSensor::Ninguno;
}

} // namespace

FalloSensor comprobarSensorRadar(const DatosSensor &d)
{
    const auto rango = leerNumeroSensor(d.rango);
    if (!rango)
        return FalloSensor::RangoNoNumerico;
    if (*rango < 1)
        return FalloSensor::RangoMenorDeUno;
    if (*rango > 8)
        return FalloSensor::RangoMayorDeOcho;
    if (const FalloSensor f = comprobarCorriente(d); f != FalloSensor::Ninguno)
        return f;
    double distancia = 0;
    if (!d.distancia.isEmpty()) {
        const auto leida = leerNumeroSensor(d.distancia);
        if (!leida)
            return FalloSensor::DistanciaNoNumerica;
        if (*leida <= 0)
            return FalloSensor::DistanciaNoPositiva;
        distancia = *leida;
    }
    const auto nivel = leerNumeroSensor(d.columna);
    if (!nivel)
        return FalloSensor::NivelNoNumerico;
    if (*nivel <= 0)
        return FalloSensor::NivelNoPositivo;
    if (!noSupera(distancia + *nivel, *rango))
        return FalloSensor::NivelDistanciaMayorQueRango;
    return FalloSensor::Ninguno;
}

FalloSensor comprobarSensorPresion(const DatosSensor &d, int tipoSensorX)
{
    const auto rango = leerNumeroSensor(d.rango);
    if (!rango)
        return FalloSensor::RangoNoNumerico;
    if (*rango <= 0)
        return FalloSensor::RangoNoPositivo;
    if (const FalloSensor f = comprobarCorriente(d); f != FalloSensor::Ninguno)
        return f;
    // Any number will do for the distance, zero and below included.
    if (tipoSensorX == tipoPresion && !leerNumeroSensor(d.distancia))
        return FalloSensor::DistanciaPresionNoNumerica;
    return FalloSensor::Ninguno;
}

QString textoFalloSensor(FalloSensor f)
{
    switch (f) {
    case FalloSensor::Ninguno:
        return {};
    case FalloSensor::RangoNoNumerico:
        return texto("El valor del RANGO del sensor no es numérico.", "Sensor RANGE value is not numeric.");
    case FalloSensor::RangoMenorDeUno:
        return texto("El valor del RANGO del sensor debe ser mayor o igual a 1.",
                     "The RANGE value of the sensor must be greater or equal than 1.");
    case FalloSensor::RangoMayorDeOcho:
        return texto("El valor del RANGO del sensor debe ser menor de 8.",
                     "The RANGE value of the sensor must be smaller than 8.");
    case FalloSensor::RangoNoPositivo:
        return texto("El valor del RANGO del sensor debe ser mayor de 0.",
                     "The RANGE value of the sensor must be greater than 0.");
    case FalloSensor::OffsetNoNumerico:
        return texto("El valor del OFFSET del sensor no es numérico.", "Sensor OFFSET value is not numeric.");
    case FalloSensor::OffsetNegativo:
        return texto("El valor del OFFSET del sensor debe ser mayor o igual a 0.",
                     "The sensor OFFSET value must be greater or equal to 0.");
    case FalloSensor::SpanNoNumerico:
        return texto("El valor del SPAN del sensor no es numérico.", "The SPAN value of the sensor is not numeric.");
    case FalloSensor::SpanNegativo:
        return texto("El valor del SPAN del sensor debe ser mayor o igual a 0.",
                     "The sensor SPAN value must be greater or equal to 0.");
    case FalloSensor::SpanMayorDeVeinte:
        return texto("El valor del SPAN del sensor debe ser menor o igual a 20.",
                     "The SPAN value of the sensor must be less than or equal to 20.");
    case FalloSensor::SpanOffsetMayorDeVeinte:
        return texto("El valor del SPAN + OFFSET del sensor debe ser menor o igual a 20.",
                     "The SPAN + OFFSET value of the sensor must be less than or equal to 20.");
    case FalloSensor::DistanciaNoNumerica:
        return texto("El valor de la DISTANCIA no es numérico.", "DISTANCE value is not numeric.");
    case FalloSensor::DistanciaNoPositiva:
        return texto("El valor de la DISTANCIA debe ser mayor de 0.", "The DISTANCE value must be greater than 0.");
    case FalloSensor::NivelNoNumerico:
        return texto("El valor del NIVEL no es numérico.", "LEVEL value is not numeric.");
    case FalloSensor::NivelNoPositivo:
        return texto("El valor del NIVEL debe ser mayor de 0.", "The LEVEL value must be greater than 0.");
    case FalloSensor::NivelDistanciaMayorQueRango:
        return texto("La suma del NIVEL y la DISTANCIA no puede ser mayor que el RANGO",
                     "The sum of LEVEL and DISTANCE cannot be greater than RANGE");
    case FalloSensor::DistanciaPresionNoNumerica:
        return texto("El valor introducido no es numérico. No se realizará la calibración.",
                     "The entered value is not numeric. Calibration will not be performed.");
    }
    return {};
}
