#pragma once
#include <QString>

// What a user reads for a field of the configuration page the check names by its control
// (TSENSORHORALECTURA): the configuration key of the file, and the label the window shows
// beside the field in the chosen language.
struct NombreCampo
{
    QString clave;     // "SENSOR_hourForRead"; the control's own name when unknown
    QString etiqueta;  // "Lecturas:"; empty when unknown
};
NombreCampo nombreCampo(const QString &control);

// "SENSOR_hourForRead [Lecturas:]".
QString nombreLegible(const QString &control);
