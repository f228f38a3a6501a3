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
        FalloEnlace,     // the link failed: no such port, no permission, nothing came back in time
        Interrumpido,    // the program was asked to stop (base/Interrupcion.h)
    };
    Tipo tipo = Error;

    constexpr Desenlace(Tipo t = Error) : tipo(t) {}
    constexpr explicit operator bool() const { return tipo == Correcto; }
    constexpr bool operator==(const Desenlace &) const = default;
};

// The outcome of one exchange: accepted, busy, login needed; no answer at all is a failed link
// (or the interruption that stopped it); anything else an error.
Desenlace desenlaceDe(Resultado resultado);

// A failure: interrupted when the program was asked to stop; otherwise the first busy,
// login-needed or failed-link outcome it met on the way; otherwise a plain error.
Desenlace falloCon(std::initializer_list<Desenlace> pasos);
