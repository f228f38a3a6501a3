#include "protocol/Desenlace.h"

Desenlace desenlaceDe(Resultado resultado)
{
    switch (resultado) {
    case Resultado::Aceptada:
        return Desenlace::Correcto;
    case Resultado::Ocupado:
        return Desenlace::Ocupado;
    case Resultado::LoginNecesario:
        return Desenlace::LoginNecesario;
    default:
        return Desenlace::Error;
    }
}

Desenlace falloCon(std::initializer_list<Desenlace> pasos)
{
    for (const Desenlace paso : pasos)
        if (paso == Desenlace::Ocupado || paso == Desenlace::LoginNecesario)
            return paso;
    return Desenlace::Error;
}
