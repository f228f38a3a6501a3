#pragma once
#include "protocol/Desenlace.h"
#include "protocol/Operacion.h"

#include <QString>

// A short command whose answer must hold "OK". Busy and login-needed answers are reported
// on the status line, followed by a 2-second pause; other failures are left to the caller.
// An accepted answer without "OK" is an error.
Desenlace ejecutarComandoBreve(Operacion &op, const QString &comando, int timeoutMs);
