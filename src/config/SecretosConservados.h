#pragma once
#include <QString>
#include <QStringList>

struct PaginaConfiguracion;

// What a masked password stands for in a configuration text.
inline const QString mascaraSecreto = QStringLiteral("********");

// Keys of the configuration text whose value on the page is exactly the mask: a text
// printed with its secrets masked keeps the device's own values there when written back.
QStringList secretosConservados(const PaginaConfiguracion &pagina);

// Puts the device's values into the masked secrets of the page.
void conservarSecretos(PaginaConfiguracion &pagina, const PaginaConfiguracion &dispositivo);
