#include "base/ValoresPrograma.h"

#include <QStandardPaths>

QString directorioBase;
QString directorioDatos;
bool opcionMQTT = true;
bool opcion4G = true;

QString carpetaDocumentos()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString carpetaAlternativa()
{
    // Named here, not by the running program: znt-cli uses the window's folder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/znt-configurator");
}
