/*
 * Reads and writes whole fixture files for tests; writing stops the run on any failure.
 */
#include "support/Ficheros.h"

#include <QFile>

QString escribirFichero(const QString &ruta, const QByteArray &contenido)
{
    QFile f(ruta);
    // A short write fails the same as a failed open, so a truncated fixture cannot go unnoticed.
    if (!f.open(QIODevice::WriteOnly) || f.write(contenido) != contenido.size())
        qFatal("cannot write %s", qPrintable(ruta));
    return ruta;
}

QByteArray bytesDeFichero(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
