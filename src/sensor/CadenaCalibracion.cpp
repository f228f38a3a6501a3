#include "sensor/CadenaCalibracion.h"

#include "config/PaginaConfiguracion.h"
#include "config/ParametrosConfiguracion.h"
#include "config/TiposSensor.h"
#include "protocol/General.h"

namespace {
QString par(const char *clave, const QString &valor)
{
    return QLatin1String(clave) + QLatin1Char(':') + aPunto(valor);
}
} // namespace

QString generarParametrosConfigCalibracion(const PaginaConfiguracion &p, int opcionCalibracion)
{
    QString s = QStringLiteral("{");
    s += par("SENSOR_type", valorTipoSensor(p.CTIPO.datoSeleccionado())) + separadorParametros;
    s += par("SENSOR_range", p.LSENSORRANGO) + separadorParametros;
    s += par("SENSOR_offset", p.LSENSOROFFSET) + separadorParametros;
    s += par("SENSOR_span", p.LSENSORSPAN) + separadorParametros;
    if (opcionCalibracion == 1) {
        s += par("SENSOR_initDistance", p.LInitRealDistance) + separadorParametros;
        s += par("SENSOR_initColumn", p.LinitMeasuredDistance) + separadorParametros;
        s += par("ZNT_adcFactor", p.LZNT_ADCFACTOR);
    } else if (opcionCalibracion == 2) {
        s += QStringLiteral("ZNT_adcFactor:1");
    }
    return s + QLatin1Char('}');
}
