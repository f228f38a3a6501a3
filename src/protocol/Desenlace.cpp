#include "protocol/Desenlace.h"
#include "base/Interrupcion.h"

Desenlace desenlaceDe(Resultado resultado)
{
    switch (resultado) {
    case Resultado::Aceptada:
        return Desenlace::Correcto;
    case Resultado::Ocupado:
        return Desenlace::Ocupado;
    case Resultado::LoginNecesario:
        return Desenlace::LoginNecesario;
    case Resultado::SinRespuesta:
        return interrupcionPedida() ? Desenlace::Interrumpido : Desenlace::FalloEnlace;
    default:
        return Desenlace::Error;
    }
}

Desenlace falloCon(std::initializer_list<Desenlace> pasos)
{
    if (interrupcionPedida())
        return Desenlace::Interrumpido;
    for (const Desenlace paso : pasos)
        if (paso == Desenlace::Ocupado || paso == Desenlace::LoginNecesario || paso == Desenlace::FalloEnlace)
            return paso;
    return Desenlace::Error;
}
