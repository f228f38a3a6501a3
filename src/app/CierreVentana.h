#pragma once
#include "protocol/Mensajes.h"

class Feedback;
class Prompts;

// The window's one place that turns an operation's outcome into what the user sees: the
// link's own message box for a failed link, the reason of a configuration file that could not
// be read, written or used, and the closing status line in the operation's wording.
void cerrarOperacion(Feedback &feedback, Prompts &prompts, Accion accion, const Desenlace &desenlace,
                     int ficheros = 0);
