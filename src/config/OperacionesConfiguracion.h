#pragma once
#include "config/ComprobacionConfiguracion.h"
#include "protocol/Desenlace.h"
#include "protocol/Operacion.h"

#include <QString>

struct PaginaConfiguracion;

// Reads the device's configuration onto the page (the "Leer Configuración" button).
// respuesta, when given, receives the configuration text of an accepted answer.
Desenlace leerConfiguracionDispositivo(Operacion &op, PaginaConfiguracion &pagina, QString *respuesta = nullptr);

// Writes a parameter string ("{...}") and makes the device reload it. hBotones re-enables
// every button after a success.
Desenlace setConfig(Operacion &op, const QString &cadenaConfiguracion, bool hBotones);

// Puts the device's values into the page's secrets that hold the mask ("********"), reading
// its configuration first; Correcto at once when none does. When the reading fails or lacks
// one of them, the page is left alone and the outcome says so (its matiz and the keys).
Desenlace secretosDelEquipo(Operacion &op, PaginaConfiguracion &pagina);

// What the "Establecer Configuración" button did: the check of the page (it tells the window
// where to put the focus when it failed) and the outcome of the write (Cancelado when the check
// refused the page).
struct ResultadoEstablecer
{
    ResultadoComprobacion comprobacion;
    Desenlace desenlace;
};

// Checks the page and writes it (the "Establecer Configuración" button). A secret that
// holds the mask keeps the device's value (secretosDelEquipo); nothing is written when
// that value cannot be read.
ResultadoEstablecer establecerConfiguracion(Operacion &op, PaginaConfiguracion &pagina);

// Leaves configuration mode (the "Salir de Modo Configuración" button), asking first
// when the page has unsaved edits. Cancelado when the user answers No.
Desenlace salirConfiguracion(Operacion &op, PaginaConfiguracion &pagina);

// Warns about unsaved edits; true when there are some (the caller then stops).
bool checkCambios(const PaginaConfiguracion &pagina, Prompts &prompts);
