/*
 * Checks a file name sent by the device before it is joined to the data directory.
 */
#include "files/NombreFichero.h"

#include <QDir>

bool nombreFicheroSeguro(const QString &nombre)
{
    if (nombre.isEmpty() || QDir::isAbsolutePath(nombre))
        return false;
    // ".." is refused anywhere in the name, so "a..csv" fails too.
    if (nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\')) || nombre.contains(QLatin1String("..")))
        return false;
    for (const QChar c : nombre) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}
