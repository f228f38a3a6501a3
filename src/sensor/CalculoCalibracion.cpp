#include "sensor/CalculoCalibracion.h"

#include "config/TiposSensor.h"
#include "protocol/General.h"
#include "sensor/NumerosSensor.h"

#include <cmath>

namespace {
constexpr double corrienteMinima = 4.0;
constexpr double corrienteMaxima = 20.0;
constexpr double factorMinimo = 0.95;
constexpr double factorMaximo = 1.05;

ResultadoCalibracion falloSensor()
{
    ResultadoCalibracion r;
    r.fallo = FalloCalibracion::Sensor;
    r.columna = QStringLiteral("0");
    r.cambiaColumna = true;
    return r;
}

// The loop current of this type: the radar's field 2 is divided by field 9.
std::optional<double> corrienteMedida(const EntradaCalibracion &e)
{
    const auto corriente = leerNumeroSensor(e.corriente);
    if (!corriente)
        return std::nullopt;
    if (e.tipo != tipoRadar)
        return corriente;
    const auto divisor = leerNumeroSensor(e.divisor);
    if (!divisor || *divisor == 0)
        return std::nullopt;
    const double i = *corriente / *divisor;
    return std::isfinite(i) ? std::optional<double>(i) : std::nullopt;
}

ResultadoCalibracion radar(const EntradaCalibracion &e, double r, double o, double s, double i)
{
    ResultadoCalibracion res;
    const double k = s / r;  // mA per metre
    double esperada = i;
    if (!e.distancia.isEmpty()) {
        const auto d = leerNumeroSensor(e.distancia);
        if (!d)
            return falloSensor();
        esperada = o + (r - *d) * k;
    } else {
        const double distancia = r - (i - o) / k;
        if (!std::isfinite(distancia))
            return falloSensor();
        res.distancia = formatearNumero(textoDoble(distancia), 3);
        res.cambiaDistancia = true;
    }
    const double f = esperada / i;
    if (!std::isfinite(f))
        return falloSensor();
    res.factor = f;
    if (f > factorMaximo || f < factorMinimo) {
        res.fallo = FalloCalibracion::Factor;
        return res;
    }
    res.factorAdc = textoDoble(f);
    res.cambiaFactor = true;
    return res;
}

ResultadoCalibracion presion(const EntradaCalibracion &e, double r, double o, double s, double i)
{
    ResultadoCalibracion res;
    const double k = r / s;  // metres of water per mA
    const double columna = (i - o) * k;
    if (!std::isfinite(columna))
        return falloSensor();
    res.columna = formatearNumero(textoDoble(columna), 2);
    res.distancia = formatearNumero(e.distancia, 2);
    res.factorAdc = QStringLiteral("1");
    res.cambiaColumna = res.cambiaDistancia = res.cambiaFactor = true;
    return res;
}
} // namespace

ResultadoCalibracion calcularCalibracion(const EntradaCalibracion &e)
{
    const auto i = corrienteMedida(e);
    if (!i || *i < corrienteMinima || *i > corrienteMaxima)
        return falloSensor();
    if (e.tipo != tipoRadar && e.tipo != tipoPresion)
        return {};
    const auto r = leerNumeroSensor(e.rango);
    const auto o = leerNumeroSensor(e.offset);
    const auto s = leerNumeroSensor(e.span);
    // A span of zero leaves no slope to work with.
    if (!r || !o || !s || *s == 0)
        return falloSensor();
    return e.tipo == tipoRadar ? radar(e, *r, *o, *s, *i) : presion(e, *r, *o, *s, *i);
}

QString mensajeFactorCalibracion(double factor)
{
    return QStringLiteral("El factor de calibración (") + textoDoble((factor - 1) * 100)
           + QStringLiteral("%) no puede ser superior a +-5%");
}
