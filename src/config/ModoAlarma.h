#pragma once
#include <QString>

struct PaginaConfiguracion;

// Alarm modes (CSENSORUMBRAL): entry 0 "off", 1 "on", 2 "smart".

// Entry for an alarm-mode value of the device; anything but "on" and "smart" gives 0.
int entradaModoAlarma(const QString &valor);
// Alarm-mode value of an entry for the device: "on", "smart", or "off" for any other.
QString valorModoAlarma(int entrada);

// Selection of an alarm mode: the threshold row is shown unless "off". Marks the page.
void CSENSORUMBRAL_Click(PaginaConfiguracion &pagina);
