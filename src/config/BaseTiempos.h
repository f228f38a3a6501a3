#pragma once

struct PaginaConfiguracion;

// Shows a time base on the page: caption and tag of LBaseTiempos ("1" minute, "0" hour)
// and the help lines of the two schedule fields.
void setBaseTiempos(PaginaConfiguracion &pagina, bool minuto);

// True when the tag of LBaseTiempos, read as a number, is 1 (an empty tag means hour).
bool baseTiemposEnMinutos(const PaginaConfiguracion &pagina);
