#pragma once
#include <QString>

#include <optional>

// What the initialisation derives from one measured loop current.

// The label values and status fields the calculation reads, as text.
struct EntradaCalibracion
{
    int tipo = -1;      // sensor type code
    QString rango;      // LSENSORRANGO
    QString offset;     // LSENSOROFFSET
    QString span;       // LSENSORSPAN
    QString distancia;  // LInitRealDistance (empty: the radar derives it)
    QString corriente;  // status field 2
    QString divisor;    // status field 9 (the radar divides the current by it)
};

enum class FalloCalibracion {
    Ninguno,
    Sensor,  // current outside 4 ... 20 mA, or a value that cannot be worked with
    Factor,  // radar factor outside 0.95 ... 1.05
};

// New label texts (local decimal form); a label whose cambia... flag is false is left alone.
struct ResultadoCalibracion
{
    FalloCalibracion fallo = FalloCalibracion::Ninguno;
    double factor = 0;       // the radar factor, also when it was refused
    QString columna;         // LinitMeasuredDistance ("0" after a sensor failure)
    QString distancia;       // LInitRealDistance
    QString factorAdc;       // LZNT_ADCFACTOR
    bool cambiaColumna = false;
    bool cambiaDistancia = false;
    bool cambiaFactor = false;
};

// Derives the calibration values of a pressure sensor (0) or radar (1) from one status answer.
// Any other type derives nothing but still has its current checked.
ResultadoCalibracion calcularCalibracion(const EntradaCalibracion &e);

// "El factor de calibración (...%) no puede ser superior a +-5%" (this text exists in Spanish only).
QString mensajeFactorCalibracion(double factor);
