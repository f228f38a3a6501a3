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
        return SalidaEnlace;
    case Desenlace::Interrumpido:
        return SalidaSenal + (interrupcionPedida() ? senalInterrupcion() : SIGINT);
    case Desenlace::Error:
    case Desenlace::Cancelado:
        break;
    }
    return SalidaError;
}

int salidaDeResultado(Resultado resultado)
{
    return salidaDe(desenlaceDe(resultado));
}
