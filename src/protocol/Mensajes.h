#pragma once
#include "protocol/Intercambio.h"

#include <QString>

// The standard status-line messages of the operations.
QString mensajeCorrecto();      // "Operación ejecutada CORRECTAMENTE"
QString mensajeError();         // "Operación ejecutada con ERROR"
QString mensajeOcupado();       // "... El dispositivo está ocupado."
QString mensajeLoginNecesario(); // "... Necesita realizar un LOGIN en el dispositivo."

// The standard message for an outcome; an accepted answer counts as success.
QString mensajeResultado(Resultado resultado);
