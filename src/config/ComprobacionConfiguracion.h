#pragma once
#include <QString>

struct PaginaConfiguracion;

enum class IconoMensaje { Informacion, Ninguno };

// Outcome of the page check: when it fails, the message to show (in the chosen
// language), its icon and the object name of the control that takes the focus.
struct ResultadoComprobacion
{
    bool correcto = true;
    QString mensaje;
    IconoMensaje icono = IconoMensaje::Informacion;
    QString foco;
};

// Checks the page before it is written, field by field; stops at the first failure.
// A field holding "{", "}" or the four characters \r\n is refused last, in the order of
// the parameter string, because it would break that string.
ResultadoComprobacion compruebaPantallaConfig(const PaginaConfiguracion &pagina);
