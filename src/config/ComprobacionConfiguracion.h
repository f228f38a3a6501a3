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
// Last, in the order of the parameter string, a field is refused when it holds "{", "}"
// or the four characters \r\n (they would break the string), a control character or a
// character Windows-1252 cannot hold (the device could not take it); then a page whose
// string does not fit in one frame (the focus on its longest field).
ResultadoComprobacion compruebaPantallaConfig(const PaginaConfiguracion &pagina);
