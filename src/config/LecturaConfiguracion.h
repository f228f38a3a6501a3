#pragma once
#include <QString>

struct PaginaConfiguracion;

// How a reading went: how many of the configuration keys the text held, and whether
// every step went through. A text holding none of them is no configuration.
struct ResultadoLectura
{
    int clavesReconocidas = 0;
    bool completa = false;
    bool correcta() const { return clavesReconocidas > 0 && completa; }
    explicit operator bool() const { return correcta(); }
};

// Puts a configuration text (CR LF lines "key:value") on the page, key by key.
// A text holding none of the configuration keys leaves the page as it was.
// Otherwise a key that is absent leaves its field as it was (the schedule fields are
// emptied, the alarm mode and the sensor type go to their first entry). The reading
// stops, with the page partly updated, at a send mode the list cannot show or a voltage
// that is not a 16-bit number of volts. Nothing done here counts as an edit.
ResultadoLectura actualizarConfiguracion(const QString &config, PaginaConfiguracion &pagina);
