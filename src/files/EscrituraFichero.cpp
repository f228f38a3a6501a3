#include "files/EscrituraFichero.h"

#include <QSaveFile>

bool escribirFicheroEntero(const QString &ruta, const QByteArray &datos, QString *error)
{
    QSaveFile f(ruta);
    if (f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size() && f.commit())
        return true;
    if (error)
        *error = f.errorString();
    f.cancelWriting();
    return false;
}
