/*
 * Maps a link reason's name, as test tables write it, to the MotivoEnlace at that name's position
 * in a list.
 */
#pragma once
#include "protocol/Link.h"

#include <QStringList>

// A link reason as test tables write it: its name in protocol/Link.h.
inline MotivoEnlace motivoDeNombre(const QString &nombre)
{
    // The index is cast straight to MotivoEnlace, so this list must follow the enumerators' order;
    // adding or reordering a reason means editing it too.
    static const QStringList nombres{
        "Ninguno", "SinEnlace", "PuertoInexistente", "PuertoOcupado", "ErrorApertura", "ParametrosLinea",
        "FalloEscritura", "SinRespuesta", "RespuestaDemasiadoLarga", "Desconectado", "EnUso", "SinPermiso",
        "RespuestaAjena", "SinAdaptador", "AdaptadorApagado", "EmparejamientoRechazado", "ConexionFallida",
        "Inalcanzable", "ConexionRechazada", "ConexionAgotada", "EnlacePerdido", "Interrumpido"};
    // An unknown name stops the run instead of casting index -1.
    if (!nombres.contains(nombre))
        qFatal("unknown link reason %s", qPrintable(nombre));
    return MotivoEnlace(nombres.indexOf(nombre));
}
