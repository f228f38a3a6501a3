#include "app/CierreVentana.h"
#include "protocol/Feedback.h"
#include "protocol/Prompts.h"

void cerrarOperacion(Feedback &feedback, Prompts &prompts, Accion accion, const Desenlace &desenlace, int ficheros)
{
    if (desenlace == Desenlace::FalloEnlace)
        prompts.avisoEnlace(desenlace.enlace, desenlace.esperaMs);
    else if (accion == Accion::FicheroConfiguracion && !desenlace.detalle.isEmpty())
        prompts.mensaje(desenlace.detalle);
    if (const QString linea = lineaEstado(accion, desenlace, ficheros); !linea.isEmpty())
        feedback.setEstado(linea);
}
