#pragma once
#include <QList>
#include <QString>

struct PaginaConfiguracion;

// One setting a write would change on the device. A secret carries no value, only whether
// it changes.
struct CambioConfiguracion
{
    QString clave;
    QString antes;    // the device's value (empty for a secret)
    QString despues;  // the value written (empty for a secret)
    bool secreto = false;
    bool cambiado = true;
};

// What writing the page nueva changes on a device whose configuration reads as the page
// equipo, in the order of the parameter string: every entry the write sends whose value
// differs from the device's, and every secret the write sends, changed or not. A secret that
// holds the mask keeps the device's value: unchanged. A key the write does not send stays
// as it is on the device and is not listed.
QList<CambioConfiguracion> cambiosConfiguracion(const PaginaConfiguracion &equipo, const PaginaConfiguracion &nueva);

// "KEY: old → new", an empty value as ""; a secret "KEY (secret): changed" or "unchanged",
// in the chosen language, never with a value.
QString textoCambio(const CambioConfiguracion &cambio);
