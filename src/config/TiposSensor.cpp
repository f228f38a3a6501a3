/*
 * Maps sensor-type codes to the device's type names and supply voltages, and re-captions the
 * sensor frame when the user picks a type. The table rotulos holds one RotulosTipo per code and is
 * indexed by the code itself. CTIPO_Click marks the page and clears LNivelSensor before it checks
 * the code, so even an invalid selection leaves those two effects. A valid code then refills the
 * voltage list, sets the captions and shows or hides the calibration rows.
 */
#include "config/TiposSensor.h"

#include "config/PaginaConfiguracion.h"
#include "base/Idioma.h"

namespace {

// A Spanish and English text pair; calling it hands both to texto, which yields the caption.
struct Rotulo
{
    const char *es;
    const char *en;
    QString operator()() const { return texto(es, en); }
};

// Captions that change with the type; a null Spanish text leaves the caption as it is.
struct RotulosTipo
{
    Rotulo ayudaRango;           // LHelp(14)
    Rotulo ayudaDistancia;       // LHelp(33)
    Rotulo ayudaDistanciaEstado; // LHelp(24)
    Rotulo ayudaOffset;          // LHelp(15)
    Rotulo distanciaInicial;     // LDistanciaInicialX
    Rotulo distanciaEstado;      // LDistanciaX
    Rotulo columnaInicial;       // LColumnaInicialX
    Rotulo ayudaUmbrales;        // LHelp(46)
};

// Indexed by the type code, so the order must stay pressure (0), radar (1), generic (2). Generic
// has no initial-column caption (null), so LColumnaInicialX keeps whatever it showed before.
const RotulosTipo rotulos[3] = {
    {// pressure
     {" Rango máximo del sensor (mWG)", " Maximun range of sensor (mWG)"},
     {" Distancia inicial brocal-lámina agua (metros)", " Initial distance Curve-water shield (meter)"},
     {" Distancia Brocal - Lámina (metros)", " Distance Curb - Sheet (meter)"},
     {" Corriente mínima del sensor (mA)", "  Sensor mininal current (mA)"},
     {"Dist. inicial:", "Initial dist.:"},
     {"Distancia", "Distance"},
     {"Col. inicial:", "Initial col.:"},
     {" Min / Max / Histeresis (metros)", " Min / Max / Hysteresis (meter)"}},
    {// radar
     {" Rango máximo del sensor (metros)", " Maximun range of sensor (meter)"},
     {" Distancia inicial sensor-lámina agua (metros)", " Initial distance sensor-shield water (meter)"},
     {" Nivel de agua (metros)", " Water level (meter)"},
     {" Corriente mínima del sensor (mA)", " Sensor mininal current (mA)"},
     {"Dist. inicial:", "Initial dist.:"},
     {"Nivel:", "Level:"},
     {"Nivel inicial:", "Initial level:"},
     {" Min / Max / Histeresis (metros)", " Min / Max / Hysteresis (meter)"}},
    {// generic
     {" Valor máximo del sensor (mA)", " Maximun range of sensor (mA)"},
     {" Valor inicial calibración Sensor (mA)", " Initial calibration sensor value (mA)"},
     {" Valor Sensor (mA)", " Sensor Value (mA)"},
     {" Corriente mínima del sensor (normalmente 4mA)", " Sensor mininal current (normally 4mA)"},
     {"Valor. inicial:", "Initial value:"},
     {"Valor Sensor", "Sensor Value"},
     {nullptr, nullptr},
     {" Min / Max / Histeresis (mA)", " Min / Max / Hystereris (mA)"}},
};

// Guards the index into rotulos: a code outside 0 to 2, such as -1, would read past the table.
bool codigoValido(int codigo)
{
    return codigo == tipoPresion || codigo == tipoRadar || codigo == tipoGenerico;
}

} // namespace

QString valorTipoSensor(int codigo)
{
    switch (codigo) {
    case tipoPresion: return QStringLiteral("waterpressure");
    case tipoRadar: return QStringLiteral("radar");
    case tipoGenerico: return QStringLiteral("generic");
    default: return {};
    }
}

// An empty or unknown value falls to generic, so valorTipoSensor followed by codigoTipoSensor
// gives back the same code only for the three valid codes.
int codigoTipoSensor(const QString &valor)
{
    if (valor == QLatin1String("waterpressure"))
        return tipoPresion;
    if (valor == QLatin1String("radar"))
        return tipoRadar;
    return tipoGenerico;
}

// Pressure and generic both give "32", radar gives "24".
QString voltajeTipoSensor(int codigo)
{
    switch (codigo) {
    case tipoPresion: return QStringLiteral("32");
    case tipoRadar: return QStringLiteral("24");
    case tipoGenerico: return QStringLiteral("32");
    default: return {};
    }
}

void CTIPO_Click(PaginaConfiguracion &p)
{
    // Both steps run before the code is validated.
    p.setCambios(true);
    p.LNivelSensor.clear();

    const int codigo = p.CTIPO.datoSeleccionado();
    if (!codigoValido(codigo))
        return;

    // The list holds a single voltage, so index 0 is always that voltage.
    p.CSENSORVOLTAJE.llenar({voltajeTipoSensor(codigo)});
    p.CSENSORVOLTAJE.seleccionar(0);

    const RotulosTipo &r = rotulos[codigo];
    p.LHelp_14 = r.ayudaRango();
    p.LHelp_33 = r.ayudaDistancia();
    p.LHelp_24 = r.ayudaDistanciaEstado();
    p.LHelp_15 = r.ayudaOffset();
    p.LDistanciaInicialX = r.distanciaInicial();
    p.LDistanciaX = r.distanciaEstado();
    if (r.columnaInicial.es)
        p.LColumnaInicialX = r.columnaInicial();
    p.LHelp_46 = r.ayudaUmbrales();

    // The generic sensor has no calibration, so its calibration rows and BCalibrar are hidden.
    const bool calibrable = codigo != tipoGenerico;
    p.filasCalibracionVisibles = calibrable;
    p.BCalibrarVisible = calibrable;
}
