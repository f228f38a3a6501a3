/*
 * Maps each outcome kind to an exit status; refusals, cancellations and local failures all share
 * the general error status.
 */
#include "Salidas.h"
#include "base/Interrupcion.h"

#include <csignal>

int salidaDe(Desenlace desenlace)
{
    switch (desenlace.tipo) {
    case Desenlace::Correcto:
        return SalidaCorrecta;
    case Desenlace::Ocupado:
        return SalidaOcupado;
    case Desenlace::LoginNecesario:
        return SalidaLogin;
    case Desenlace::FalloEnlace:
    case Desenlace::Malformada:
        return SalidaEnlace;
    case Desenlace::Interrumpido:
        // An interruption reports the signal that asked for it, e.g. 128 + 15 = 143 for SIGTERM,
        // or SIGINT's 130 when no request was recorded.
        return SalidaSenal + (interrupcionPedida() ? senalInterrupcion() : SIGINT);
    case Desenlace::Rechazado:
    case Desenlace::Cancelado:
    case Desenlace::FalloLocal:
        break;
    }
    return SalidaError;
}

