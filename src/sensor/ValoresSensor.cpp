#include "sensor/ValoresSensor.h"

#include "config/PaginaConfiguracion.h"
#include "protocol/General.h"

namespace {

QString local(const QString &numero)
{
    return formatearNumero(numero, -1);
}

} // namespace

void setParametrosSensor(PaginaConfiguracion &p, const QString &rango, const QString &offset,
                         const QString &span, const QString &distancia, const QString &columna,
                         int opcionCalibracionX)
{
    if (rango.isEmpty() || offset.isEmpty() || span.isEmpty())
        return;
    p.LSENSORRANGO = local(rango);
    p.LSENSOROFFSET = local(offset);
    p.LSENSORSPAN = local(span);
    p.LInitRealDistance = local(distancia);
    p.LinitMeasuredDistance = local(columna);
    p.opcionCalibracion = opcionCalibracionX;
}

void setVegaGains(PaginaConfiguracion &p, const QString &gains, const QString &offset)
{
    if (!recortarEspacios(gains).isEmpty()) {
        p.LVegaCurve = gains;
        p.setCambios(true);
    }
    if (!recortarEspacios(offset).isEmpty()) {
        p.LVegaOffset = offset;
        p.setCambios(true);
    }
}
