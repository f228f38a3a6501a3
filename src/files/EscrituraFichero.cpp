#include "files/EscrituraFichero.h"
#include "base/Idioma.h"

#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

namespace {
// Writes all the bytes. A short write tells no reason; writing the rest then fails with the
// system's own (no space left on device, for one).
bool escribirTodo(QSaveFile &f, const QByteArray &datos)
{
    for (qsizetype hecho = 0; hecho < datos.size();) {
        const qint64 n = f.write(datos.constData() + hecho, datos.size() - hecho);
        if (n <= 0)
            return false;
        hecho += n;
    }
    return true;
}
} // namespace

QString motivoNoFicheroNormal(const QString &ruta)
{
    struct stat datos;
    // stat follows symbolic links: a link to a regular file is one.
    if (::stat(QFile::encodeName(ruta).constData(), &datos) != 0 || S_ISREG(datos.st_mode))
        return {};
    QString que;
    if (S_ISDIR(datos.st_mode))
        que = texto("una carpeta", "a folder");
    else if (S_ISFIFO(datos.st_mode))
        que = texto("una tubería con nombre (FIFO)", "a named pipe (FIFO)");
    else if (S_ISCHR(datos.st_mode) || S_ISBLK(datos.st_mode))
        que = texto("un dispositivo", "a device");
    else if (S_ISSOCK(datos.st_mode))
        que = texto("un socket", "a socket");
    else
        que = texto("un fichero especial", "a special file");
    return texto("no es un fichero normal sino %1; solo se leen y escriben ficheros normales",
                 "it is not a regular file but %1; only regular files are read and written")
        .arg(que);
}

bool escribirFicheroEntero(const QString &ruta, const QByteArray &datos, QString *error,
                           QFileDevice::Permissions permisos)
{
    if (const QString motivo = motivoNoFicheroNormal(ruta); !motivo.isEmpty()) {
        if (error)
            *error = motivo;
        return false;
    }
    QSaveFile f(ruta);
    // The buffered bytes are flushed by hand: a write refused then (no space left) must stop
    // the commit, or the old file would be replaced by a short one.
    if (f.open(QIODevice::WriteOnly) && (!permisos || f.setPermissions(permisos))
        && escribirTodo(f, datos) && f.flush() && f.error() == QFileDevice::NoError && f.commit())
        return true;
    if (error)
        *error = f.errorString();
    f.cancelWriting();
    return false;
}
