#include "files/Carpetas.h"
#include "files/EscrituraFichero.h"
#include "protocol/General.h"
#include "base/Idioma.h"
#include "protocol/Prompts.h"
#include "base/ValoresPrograma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString leerDatadir(const QString &rutaFichero)
{
    if (!motivoNoFicheroNormal(rutaFichero).isEmpty())
        return {};
    QFile f(rutaFichero);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString linea = QString::fromUtf8(f.readLine());
    while (linea.endsWith(QLatin1Char('\n')) || linea.endsWith(QLatin1Char('\r')))
        linea.chop(1);
    // A quoted path ends at the last quote on the line, so commas and quotes inside it stay;
    // an unquoted one (as older versions wrote it) ends at the first comma.
    if (linea.startsWith(QLatin1Char('"'))) {
        const qsizetype cierre = linea.lastIndexOf(QLatin1Char('"'));
        return cierre > 0 ? linea.mid(1, cierre - 1) : linea.mid(1);
    }
    return linea.section(QLatin1Char(','), 0, 0);
}

namespace {
// Makes base/ZNT-NIVOLUX (base too, when missing) and returns it; empty when it cannot
// be made.
QString carpetaAplicacion(const QString &base)
{
    if (base.isEmpty() || !QDir().mkpath(base))
        return {};
    QDir dir(base);
    const QString ruta = dir.filePath(QStringLiteral("ZNT-NIVOLUX"));
    if (QFileInfo(ruta).isDir() || dir.mkdir(QStringLiteral("ZNT-NIVOLUX")))
        return ruta;
    return {};
}

// The line datadir.txt holds: the path in double quotes, so that a comma in it survives.
QByteArray lineaDatadir(const QString &directorio)
{
    return (QLatin1Char('"') + directorio + QStringLiteral("\"\r\n")).toUtf8();
}
} // namespace

void prepararCarpetas(const QString &documentos, const QString &alternativa, Prompts &prompts)
{
    directorioBase = carpetaAplicacion(documentos);
    if (directorioBase.isEmpty()) {
        directorioBase = carpetaAplicacion(alternativa);
        if (directorioBase.isEmpty())
            directorioBase = alternativa;
        prompts.mensaje(texto("No se pudo crear la carpeta de la aplicación en %1. Se usa %2",
                              "The application folder could not be made in %1. Using %2")
                            .arg(documentos, directorioBase));
    }
    const QString porDefecto = directorioBase + QStringLiteral("/data");
    const QString datadir = directorioBase + QStringLiteral("/datadir.txt");
    directorioDatos = porDefecto;
    if (QFileInfo::exists(datadir)) {
        const QString leido = leerDatadir(datadir);
        if (!leido.isEmpty() && QFileInfo(leido).isDir()) {
            directorioDatos = leido;
        } else {
            prompts.mensaje(texto("ERROR. El directorio de datos ", "ERROR. Data path ") + leido
                            + texto(" no existe", " doesn't exist"));
        }
    }
}

bool setDir(const QString &tipo, const QString &directorio, QString *error)
{
    if (tipo != QLatin1String("data") || recortarEspacios(directorio).isEmpty())
        return false;
    // datadir.txt holds one line: a line break would make it name another folder.
    if (directorio.contains(QLatin1Char('\n')) || directorio.contains(QLatin1Char('\r'))) {
        if (error)
            *error = texto("La carpeta %1 no puede ser el directorio de datos: su nombre contiene un salto de línea.",
                           "The folder %1 cannot be the data folder: its name holds a line break.")
                         .arg(directorio);
        return false;
    }
    const QString datadir = directorioBase + QStringLiteral("/datadir.txt");
    QString motivo;
    if (escribirFicheroEntero(datadir, lineaDatadir(directorio), &motivo))
        return true;
    if (error)
        *error = texto("No se pudo guardar ", "Could not save ") + datadir + QStringLiteral(": ") + motivo;
    return false;
}

QString textoDirectorioDatos(const QString &carpeta)
{
    return carpeta + QLatin1Char(' ');
}
