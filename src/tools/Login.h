#pragma once
#include "protocol/Desenlace.h"
#include "protocol/Operacion.h"

#include <QString>
#include <functional>
#include <optional>

struct PaginaConfiguracion;

// What the login needs from whoever runs it (the window or the command line).
struct PasosLogin
{
    std::function<Desenlace()> prepararEnlace;              // port free / device connected
    std::function<std::optional<QString>()> pedirPassword;  // no value when cancelled
    std::function<void()> clearFieldsData;                  // empty the status fields
};

// Logs in with the access password, then offers to read the configuration. The outcome is the
// login's own (a refused password is LoginNecesario; no password given, Rechazado), whatever
// the reading does afterwards; lectura, when given, gets the reading's outcome (Cancelado when
// it did not run).
Desenlace loginDispositivo(Operacion &op, PaginaConfiguracion &pagina, const PasosLogin &pasos,
                           Desenlace *lectura = nullptr);

// Sends a new access password; an error at once for an empty one. A password that
// compruebaNuevoPassword refuses is not sent: its message goes to a message box.
Desenlace setChangePassword(Operacion &op, const QString &password);

// The checks of the new-password dialog: an empty text when it may be sent, else the message.
// Besides empty and mismatching texts it refuses one holding "{", "}" or the four characters
// \r\n (it would break the parameter string) or a character the device cannot take.
QString compruebaNuevoPassword(const QString &password, const QString &repetido);
