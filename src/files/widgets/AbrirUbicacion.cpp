/*
 * Opens a folder in the desktop's file browser through its file URL.
 */
#include "files/widgets/AbrirUbicacion.h"

#include <QDesktopServices>
#include <QUrl>

bool abrirUbicacion(const QString &carpeta)
{
    QString ruta = carpeta;
    if (!ruta.endsWith(QLatin1Char('/')))
        ruta += QLatin1Char('/');
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}
