/*
 * Maps the device's send-mode values to list entries 0 to 3 and back, and shows the FTP server
 * rows when an FTP mode is selected.
 */
#include "config/ModoEnvio.h"

#include "config/PaginaConfiguracion.h"
#include "base/Idioma.h"

int entradaModoEnvio(const QString &valor)
{
    if (valor == QLatin1String("mqttftp"))
        return 3;
    if (valor == QLatin1String("mqtt"))
        return 2;
    if (valor == QLatin1String("ftp"))
        return 1;
    return 0;
}

QString valorModoEnvio(int entrada)
{
    switch (entrada) {
    case 0: return QStringLiteral("none");
    case 1: return QStringLiteral("ftp");
    case 2: return QStringLiteral("mqtt");
    case 3: return QStringLiteral("mqttftp");
    default: return {};
    }
}

void setPantallaModoFtpHTTP(PaginaConfiguracion &p)
{
    const int entrada = p.CSENSORMODOENVIO.indice;
    // Modes other than 1 and 3 return at once, leaving the caption and the FTP rows as they were;
    // nothing here hides them.
    if (entrada != 1 && entrada != 3)
        return;
    p.FFTPCaption = texto("Configuración de servidor FTP", "FTP Server Configuration");
    p.rutaModoTipoFtpVisibles = true;
}
