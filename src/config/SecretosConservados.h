#pragma once
#include "config/Secretos.h"

#include <QString>
#include <QStringList>

struct PaginaConfiguracion;

// Keys of the configuration text whose values are secrets of the page.
QStringList clavesSecretas();

// Keys of the configuration text whose value on the page is exactly the mask: a text
// printed with its secrets masked keeps the device's own values there when written back.
QStringList secretosConservados(const PaginaConfiguracion &pagina);

// Puts the device's values into the masked secrets of the page.
void conservarSecretos(PaginaConfiguracion &pagina, const PaginaConfiguracion &dispositivo);
