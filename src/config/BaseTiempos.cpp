/*
 * Keeps the page's time base in the LBaseTiempos tag, "1" for minutes and "0" for hours, and sets
 * the caption and the two schedule help lines to match. baseTiemposEnMinutos reads the tag back,
 * so the tag, not the caption, is the state the page checks.
 */
#include "config/BaseTiempos.h"

#include "config/PaginaConfiguracion.h"
#include "protocol/General.h"
#include "base/Idioma.h"

void setBaseTiempos(PaginaConfiguracion &p, bool minuto)
{
    if (minuto) {
        p.LBaseTiempos = texto("Minutos", "Minute");
        p.LBaseTiemposTag = QStringLiteral("1");
        p.LHelpHoraLectura = texto(" Minutos lectura horaria (0 ... 55)", " Minute for reading (0 ... 55)");
        p.LHelpHoraEnvio = texto(" Minutos envío horario (0 ... 55)", " Minute for sending (0 ... 55)");
    } else {
        p.LBaseTiempos = texto("Horas", "Hour");
        p.LBaseTiemposTag = QStringLiteral("0");
        p.LHelpHoraLectura = texto(" Horas UTC lectura diaria (0 ... 23)", " UTC hour for reading (0 ... 23)");
        p.LHelpHoraEnvio = texto(" Horas UTC envío diario (0....23)", " UTC hour for sending (0....23)");
    }
}

bool baseTiemposEnMinutos(const PaginaConfiguracion &p)
{
    return valorNumerico(p.LBaseTiemposTag) == 1.0;
}
