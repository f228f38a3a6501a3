#pragma once
#include <QString>

struct PaginaConfiguracion;

// Puts a configuration text (CR LF lines "key:value") on the page, key by key.
// A key that is absent leaves its field as it was (the schedule fields are emptied, the
// alarm mode and the sensor type go to their first entry). Returns false, with the page
// partly updated, when a send mode the list cannot show or a voltage that is not a
// 16-bit number of volts stops the reading. Nothing done here counts as an edit.
bool actualizarConfiguracion(const QString &config, PaginaConfiguracion &pagina);
