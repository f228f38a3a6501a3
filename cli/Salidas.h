#pragma once
#include "protocol/Desenlace.h"
#include "protocol/Intercambio.h"

// Exit statuses of znt-cli.
enum SalidaCli : int {
    SalidaCorrecta = 0,
    SalidaError = 1,      // the device refused, or the operation failed
    SalidaOcupado = 2,
    SalidaLogin = 3,      // login needed, or the password was refused
    SalidaEnlace = 4,     // the link failed: no such port, no permission, nothing answered in time
    SalidaUso = 64,
    SalidaSenal = 128,    // plus the signal that interrupted the run (130 Ctrl+C, 143 SIGTERM)
};

// The exit status of an operation's outcome; declined or stopped counts as an error. An
// interruption gives 128 plus the signal that asked for it.
int salidaDe(Desenlace desenlace);

