#pragma once
#include "protocol/Intercambio.h"

#include <QString>

// The standard status-line messages of the operations.
QString mensajeCorrecto();      // "Operación ejecutada CORRECTAMENTE"
QString mensajeError();         // "Operación ejecutada con ERROR"
QString mensajeOcupado();       // "... El dispositivo está ocupado."
QString mensajeLoginNecesario(); // "... Necesita realizar un LOGIN en el dispositivo."

// Variants some operations show instead: "ocupado." and "Ocupado." (both "Device is busy."
// in English) and the plain error with a full stop.
QString mensajeOcupadoMinuscula();
QString mensajeOcupadoMayuscula();
QString mensajeErrorConPunto();

// The standard message for an outcome; an accepted answer counts as success.
QString mensajeResultado(Resultado resultado);

// --- Messages of the link ---

// The message box a link reason calls for; empty when the reason has none of its own (the
// operation's status line then tells of the failure). These exist in Spanish only.
QString mensajeEnlace(MotivoEnlace motivo);
// Shown when the read time-outs could not be set; the exchange goes on.
QString mensajeAvisoTimeouts();
