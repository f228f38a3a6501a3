#pragma once
#include "protocol/Desenlace.h"
#include "protocol/Intercambio.h"

// Exit statuses of znt-cli.
enum SalidaCli : int {
    SalidaCorrecta = 0,
    SalidaError = 1,
    SalidaOcupado = 2,
    SalidaLogin = 3,  // login needed, or the password was refused
    SalidaUso = 64,
};

// The exit status of an operation's outcome; declined or stopped counts as an error.
int salidaDe(Desenlace desenlace);

// The exit status of one exchange.
int salidaDeResultado(Resultado resultado);
