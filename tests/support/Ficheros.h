#pragma once
#include <QByteArray>
#include <QString>

// Writes a fixture file whole; a test cannot go on without it, so failing stops the run.
QString escribirFichero(const QString &ruta, const QByteArray &contenido);
// A file's bytes whole; "<missing>" when it cannot be read.
QByteArray bytesDeFichero(const QString &ruta);
