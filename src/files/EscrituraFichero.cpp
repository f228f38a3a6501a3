#include "files/EscrituraFichero.h"

#include <QSaveFile>

bool escribirFicheroEntero(const QString &ruta, const QByteArray &datos, QString *error,
                           QFileDevice::Permissions permisos)
{
    QSaveFile f(ruta);
    // The buffered bytes are flushed by hand: a write refused then (no space left) must stop
    // the commit, or the old file would be replaced by a short one.
    if (f.open(QIODevice::WriteOnly) && (!permisos || f.setPermissions(permisos))
        && f.write(datos) == datos.size() && f.flush() && f.error() == QFileDevice::NoError && f.commit())
        return true;
    if (error)
        *error = f.errorString();
    f.cancelWriting();
    return false;
}
