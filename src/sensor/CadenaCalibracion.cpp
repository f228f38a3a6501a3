#include "sensor/CadenaCalibracion.h"
#include "config/CamposPagina.h"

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
    const auto clave = [](const char *control) { return campoDeControl(QLatin1String(control))->clave; };
    const char *factor = campoDeForma(Forma::FactorAdc).clave;
    s += par(clave("CTIPO"), valorTipoSensor(p.CTIPO.datoSeleccionado())) + separadorParametros;
    s += par(clave("LSENSORRANGO"), p.LSENSORRANGO) + separadorParametros;
    s += par(clave("LSENSOROFFSET"), p.LSENSOROFFSET) + separadorParametros;
    s += par(clave("LSENSORSPAN"), p.LSENSORSPAN) + separadorParametros;
    if (opcionCalibracion == 1) {
        s += par(clave("LInitRealDistance"), p.LInitRealDistance) + separadorParametros;
        s += par(clave("LinitMeasuredDistance"), p.LinitMeasuredDistance) + separadorParametros;
        s += par(factor, p.LZNT_ADCFACTOR);
    } else if (opcionCalibracion == 2) {
        s += par(factor, QStringLiteral("1"));
    }
    return s + QLatin1Char('}');
}
