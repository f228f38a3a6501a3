/*
 * Scripted prompts record each call's text and icon flag in parallel lists, then answer from
 * queues consumed front first.
 */
#include "support/Guiones.h"

void PromptsGuion::mensaje(const QString &texto, bool informacion)
{
    mensajes.append(texto);
    mensajesInfo.append(informacion);
}

bool PromptsGuion::pregunta(const QString &texto, bool icono)
{
    preguntas.append(texto);
    preguntasIcono.append(icono);
    // An exhausted queue answers No here, and cancel (nullopt) in entrada.
    return respuestas.isEmpty() ? false : respuestas.takeFirst();
}

std::optional<QString> PromptsGuion::entrada(const QString &, const QString &indicacion,
                                             const QString &, bool)
{
    indicaciones.append(indicacion);
    return entradas.isEmpty() ? std::nullopt : entradas.takeFirst();
}
