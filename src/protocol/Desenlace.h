#pragma once
#include "protocol/Intercambio.h"

#include <initializer_list>

// How an operation ended. Tests as true only for a success, so a caller that only asks
// "did it work?" still can.
struct Desenlace
{
    enum Tipo {
        Correcto,
        Error,
        Ocupado,         // the device answered busy
        LoginNecesario,  // the device wants a login, or refused the password
        Cancelado,       // the user answered No, or unsaved edits stopped it
    };
    Tipo tipo = Error;

    constexpr Desenlace(Tipo t = Error) : tipo(t) {}
    constexpr explicit operator bool() const { return tipo == Correcto; }
    constexpr bool operator==(const Desenlace &) const = default;
};

// The outcome of one exchange: accepted, busy, login needed; anything else an error.
Desenlace desenlaceDe(Resultado resultado);

// A failure that met a busy or login-needed answer on the way, the first one it met;
// otherwise a plain error.
Desenlace falloCon(std::initializer_list<Desenlace> pasos);
