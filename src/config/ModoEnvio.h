#pragma once
#include <QString>

struct PaginaConfiguracion;

// Send modes: entry 0 "NONE" none, 1 "FTP" ftp, 2 "MQTT" mqtt, 3 "FTP+MQTT" mqttftp.

// Entry of the send-mode list for a device value; any unknown value gives entry 0.
int entradaModoEnvio(const QString &valor);
// Device value of a send-mode entry; empty for an entry outside 0..3.
QString valorModoEnvio(int entrada);

// Adapts the server frame to the selected send mode (FTP modes show the FTP rows).
void setPantallaModoFtpHTTP(PaginaConfiguracion &pagina);
