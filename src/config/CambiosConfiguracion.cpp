/*
 * Compares the entries a write of one page would send with those a device's page yields, key by
 * key, and renders each difference as one line of text. Only the first entry of a repeated key
 * counts, on either side.
 */
#include "config/CambiosConfiguracion.h"
#include "base/Idioma.h"
#include "config/ParametrosConfiguracion.h"
#include "config/SecretosConservados.h"

#include <QHash>
#include <QSet>

namespace {
QString mostrable(const QString &valor)
{
    return valor.isEmpty() ? QStringLiteral("\"\"") : valor;
}
} // namespace

QList<CambioConfiguracion> cambiosConfiguracion(const PaginaConfiguracion &equipo, const PaginaConfiguracion &nueva)
{
    QHash<QString, QString> delEquipo;
    for (const EntradaParametro &e : entradasParametros(equipo))
        if (!delEquipo.contains(e.clave))
            delEquipo.insert(e.clave, e.valor);
    const QStringList secretas = clavesSecretas();
    QList<CambioConfiguracion> cambios;
    QSet<QString> vistas;
    for (const EntradaParametro &e : entradasParametros(nueva)) {
        if (vistas.contains(e.clave))
            continue;
        vistas.insert(e.clave);
        // A key the device lacks reads as empty, so a new non-empty value is listed as "" → value.
        const QString antes = delEquipo.value(e.clave);
        if (secretas.contains(e.clave)) {
            // A secret counts as changed only when it holds neither the mask nor the device's
            // value: device "abc" with new "abc" or the mask is unchanged, new "xyz" is changed.
            cambios.append({e.clave, {}, {}, true, e.valor != mascaraSecreto && e.valor != antes});
            continue;
        }
        if (e.valor != antes)
            cambios.append({e.clave, antes, e.valor, false, true});
    }
    return cambios;
}

QString textoCambio(const CambioConfiguracion &cambio)
{
    if (cambio.secreto)
        return cambio.cambiado ? texto("%1 (secreto): cambiado", "%1 (secret): changed").arg(cambio.clave)
                               : texto("%1 (secreto): sin cambios", "%1 (secret): unchanged").arg(cambio.clave);
    return QStringLiteral("%1: %2 → %3").arg(cambio.clave, mostrable(cambio.antes), mostrable(cambio.despues));
}
