/*
 * Maps a page control to the configuration key and label a user reads, falling back to the
 * control's own name and no label when the page's table does not know it.
 */
#include "NombresCampos.h"

#include "config/CamposPagina.h"
#include "config/ClavesConfiguracion.h"

NombreCampo nombreCampo(const QString &control)
{
    const CampoPagina *campo = campoDeControl(control);
    if (!campo)
        return {control, QString()};
    return {claveDeControl(control), etiquetaCampo(*campo)};
}

QString nombreLegible(const QString &control)
{
    const NombreCampo n = nombreCampo(control);
    return n.etiqueta.isEmpty() ? n.clave : n.clave + QStringLiteral(" [") + n.etiqueta + QLatin1Char(']');
}
