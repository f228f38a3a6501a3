#pragma once
#include <QString>

// Opens the folder in the system's file browser and returns at once. The folder is passed
// on even when it does not exist yet. False when no browser could be started.
bool abrirUbicacion(const QString &carpeta);
