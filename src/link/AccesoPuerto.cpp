#include "link/AccesoPuerto.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {
// The name of a group, or its number when it has none.
QString nombreGrupo(gid_t gid)
{
    std::vector<char> buffer(16384);
    for (;;) {
        group g{};
        group *encontrado = nullptr;
        const int e = getgrgid_r(gid, &g, buffer.data(), buffer.size(), &encontrado);
        if (e == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (e == 0 && encontrado && encontrado->gr_name)
            return QString::fromLocal8Bit(encontrado->gr_name);
        return QString::number(gid);
    }
}
} // namespace

QString nodoDePuerto(const QString &puerto)
{
    const bool esRuta = puerto.startsWith(QLatin1Char('/')) || puerto.startsWith(QLatin1String("./"))
                        || puerto.startsWith(QLatin1String("../"));
    const QString ruta = esRuta ? puerto : QStringLiteral("/dev/") + puerto;
    const QString real = QFileInfo(ruta).canonicalFilePath();
    return real.isEmpty() ? ruta : real;
}

CausaEnlace causaDeRechazo(const QString &puerto)
{
    const QString nodo = nodoDePuerto(puerto);
    const QByteArray ruta = QFile::encodeName(nodo);
    // The effective ids are the ones open() is judged by.
    if (faccessat(AT_FDCWD, ruta.constData(), R_OK | W_OK, AT_EACCESS) == 0 || errno != EACCES)
        return MotivoEnlace::PuertoOcupado;
    struct stat datos {};
    if (stat(ruta.constData(), &datos) != 0)
        return MotivoEnlace::PuertoOcupado;
    // Joining the owning group helps only when that group may read and write the node, and
    // nobody should be told to join root's group: then there is no group to name.
    const bool grupoUtil = datos.st_gid != 0 && (datos.st_mode & S_IRGRP) && (datos.st_mode & S_IWGRP);
    return CausaEnlace(MotivoEnlace::SinPermiso, nodo, grupoUtil ? nombreGrupo(datos.st_gid) : QString());
}
