#pragma once
#include <QString>

// What a user reads for a field of the configuration page the check names by its control:
// the configuration key of the file, and the label the window shows beside the field in
// the chosen language (both from the page's table).
struct NombreCampo
{
    QString clave;     // the control's own name when unknown
    QString etiqueta;  // empty when unknown
};
NombreCampo nombreCampo(const QString &control);

// "key [label]", or the key alone when the field has no label.
QString nombreLegible(const QString &control);
