#pragma once
#include "Simulador.h"
#include "link/RS232.h"
#include "base/Espera.h"
#include "protocol/Mensajes.h"
#include "protocol/Operacion.h"
#include "support/Guiones.h"

#include <memory>

// A simulated logger on its own thread, a serial link to it, and recorded feedback and
// scripted prompts: what an operation test needs. Pauses are shrunk a hundredfold.
struct Banco : SelectorEnlace
{
    Banco()
    {
        sim.iniciarEnHilo();
        enlace.numCom = sim.rutaDispositivo();
        escalaEsperas = 0.01;
    }
    ~Banco() override { escalaEsperas = 1.0; }
    Link *enlaceActual() override { return &enlace; }

    // Logs the simulated logger in directly, as if a login had been done before.
    void conLogin();
    // Shows an operation's closing status line as the window does, and gives the outcome back.
    Desenlace cerrar(Accion accion, const Desenlace &desenlace, int ficheros = 0)
    {
        mostrarPaso(op, accion, desenlace, ficheros);
        return desenlace;
    }

    Simulador sim;
    RS232 enlace;
    FeedbackRegistro feedback;
    PromptsGuion prompts;
    Operacion op{*this, feedback, prompts};
};
