#pragma once
#include "protocol/Operacion.h"


#include <functional>

class QAbstractButton;

// What the window's parts ask of the window: the ports an operation runs with and the guard
// every button's operation runs under (a close asked meanwhile waits for its end).
class EntornoVentana
{
public:
    virtual ~EntornoVentana() = default;
    virtual Operacion operacion() = 0;
    virtual Prompts &prompts() = 0;
    virtual void enOperacion(const std::function<void()> &accion) = 0;

    // A press of the button runs the action under the guard.
    void alPulsar(QAbstractButton *boton, const std::function<void()> &accion);
};
