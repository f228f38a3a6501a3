#pragma once
#include <QString>

struct PaginaConfiguracion;

// Alarm modes (CSENSORUMBRAL): entry 0 "off", 1 "on", 2 "smart".

// Entry for a SENSOR_sendMinMaxEvent value; anything but "on" and "smart" gives 0.
int entradaModoAlarma(const QString &valor);
// SENSOR_sendMinMaxEvent value of an entry: "on", "smart", or "off" for any other.
QString valorModoAlarma(int entrada);

// Selection of an alarm mode: the threshold row is shown unless "off". Marks the page.
void CSENSORUMBRAL_Click(PaginaConfiguracion &pagina);
