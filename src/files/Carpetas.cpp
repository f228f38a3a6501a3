#include "files/Carpetas.h"
#include "files/EscrituraFichero.h"
#include "protocol/General.h"
#include "protocol/Idioma.h"
#include "protocol/Prompts.h"
#include "protocol/ValoresPrograma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString leerDatadir(const QString &rutaFichero)
{
    QFile f(rutaFichero);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString linea = QString::fromUtf8(f.readLine());
    while (linea.endsWith(QLatin1Char('\n')) || linea.endsWith(QLatin1Char('\r')))
        linea.chop(1);
    QString campo;
    if (linea.startsWith(QLatin1Char('"'))) {
        const qsizetype cierre = linea.indexOf(QLatin1Char('"'), 1);
        campo = cierre < 0 ? linea.mid(1) : linea.mid(1, cierre - 1);
    } else {
        campo = linea.section(QLatin1Char(','), 0, 0);
    }
    return campo;
}

namespace {
// Makes base/ZNT-NIVOLUX (one level) and returns it; empty when it cannot be made.
QString carpetaAplicacion(const QString &base)
{
    if (base.isEmpty())
        return {};
    QDir dir(base);
    const QString ruta = dir.filePath(QStringLiteral("ZNT-NIVOLUX"));
    if (QFileInfo(ruta).isDir() || dir.mkdir(QStringLiteral("ZNT-NIVOLUX")))
        return ruta;
    return {};
}
} // namespace

void prepararCarpetas(const QString &documentos, const QString &alternativa, Prompts &prompts)
{
    directorioBase = carpetaAplicacion(documentos);
    if (directorioBase.isEmpty()) {
        QDir().mkpath(alternativa);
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
    directorioDatos = directorio;
    const QString datadir = directorioBase + QStringLiteral("/datadir.txt");
    QString motivo;
    if (escribirFicheroEntero(datadir, (directorio + QStringLiteral("\r\n")).toUtf8(), &motivo))
        return true;
    if (error)
        *error = texto("No se pudo guardar ", "Could not save ") + datadir + QStringLiteral(": ") + motivo;
    return false;
}

QString textoDirectorioDatos()
{
    return directorioDatos + QLatin1Char(' ');
}
