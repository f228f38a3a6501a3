#pragma once
#include <QString>

struct PaginaConfiguracion;

// Calibration values handed back by the pressure and radar dialogs. Does nothing when
// the range, offset or span is empty (a cancelled dialog). Does not mark the page.
void setParametrosSensor(PaginaConfiguracion &pagina, const QString &rango, const QString &offset,
                         const QString &span, const QString &distancia, const QString &columna,
                         int opcionCalibracionX);

// Gain curve and its offset handed back by the gain dialog; a blank text leaves its
// label as it is. Each label that changes marks the page.
void setVegaGains(PaginaConfiguracion &pagina, const QString &gains, const QString &offset);
