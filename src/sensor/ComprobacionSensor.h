#pragma once
#include <QString>
#include <optional>

// The texts of the pressure and radar set-up dialogs, as typed.
struct DatosSensor
{
    QString rango, offset, span, distancia, columna;
};

// The first value a set-up dialog refuses; one member per message.
enum class FalloSensor {
    Ninguno,
    RangoNoNumerico,
    RangoMenorDeUno,        // radar: below 1
    RangoMayorDeOcho,       // radar: above 8
    RangoNoPositivo,        // pressure: 0 or below
    OffsetNoNumerico,
    OffsetNegativo,
    SpanNoNumerico,
    SpanNegativo,
    SpanMayorDeVeinte,
    SpanOffsetMayorDeVeinte,
    DistanciaNoNumerica,    // radar
    DistanciaNoPositiva,    // radar
    NivelNoNumerico,
    NivelNoPositivo,
    NivelDistanciaMayorQueRango,
    DistanciaPresionNoNumerica,
};

// Radar: range 1..8, offset, span, optional distance above 0, level above 0, and
// distance + level within the range.
FalloSensor comprobarSensorRadar(const DatosSensor &d);
// Pressure: range above 0, offset, span; for type 0 the distance must be a number.
FalloSensor comprobarSensorPresion(const DatosSensor &d, int tipoSensorX);
// The message of a refusal in the selected language; empty for Ninguno.
QString textoFalloSensor(FalloSensor f);
