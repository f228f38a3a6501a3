#pragma once
#include "config/ComprobacionConfiguracion.h"
#include "protocol/Operacion.h"

struct PaginaConfiguracion;

// Reads the device's configuration onto the page (the "Leer Configuración" button).
bool leerConfiguracionDispositivo(Operacion &op, PaginaConfiguracion &pagina);

// Writes a parameter string ("{...}") and makes the device reload it. hBotones re-enables
// every button after a success.
bool setConfig(Operacion &op, const QString &cadenaConfiguracion, bool hBotones);

// Checks the page and writes it (the "Establecer Configuración" button). The result
// of the check tells the window where to put the focus when it failed.
ResultadoComprobacion establecerConfiguracion(Operacion &op, PaginaConfiguracion &pagina);

// Leaves configuration mode (the "Salir de Modo Configuración" button), asking first
// when the page has unsaved edits. False when not sent or not accepted.
bool salirConfiguracion(Operacion &op, PaginaConfiguracion &pagina);

// Warns about unsaved edits; true when there are some (the caller then stops).
bool checkCambios(const PaginaConfiguracion &pagina, Prompts &prompts);
