#pragma once
#include "protocol/Link.h"
#include "protocol/Operacion.h"
#include "protocol/Trama.h"

#include <QString>

// How an exchange ended.
enum class Resultado {
    SinRespuesta,   // no bytes came back (or the link failed)
    Malformada,     // the answer frame did not check out
    Ocupado,        // status 2
    LoginNecesario, // status 3
    Fallo,          // any other status, or a request that could not be framed
    Aceptada,       // status 0
};

struct Intercambio
{
    RespuestaTrama respuesta;
    QString texto;      // the payload as text when accepted
    Resultado resultado = Resultado::SinRespuesta;
    QString error;      // why the request was refused before sending, if it was
    CausaEnlace motivo = MotivoEnlace::Ninguno;  // why the link gave no answer
    bool avisoTimeouts = false;                   // the link could not set its read time-outs
};

// Time-outs (first-byte wait, ms) of the operations.
namespace Timeouts {
constexpr int getConfig = 2000;
constexpr int setConfig = 5000;
constexpr int salirConfig = 2000;
constexpr int calibrar = 5000;
constexpr int leerEstado = 6000;
constexpr int setHora = 2000;
constexpr int testLocal = 2000;
constexpr int testEnvio = 2000;
constexpr int reporteEnvio = 3000;
constexpr int login = 2000;
constexpr int power = 3000;
constexpr int listaFicheros = 2000;
constexpr int descargaFichero = 10000;
constexpr int borrarFicheros = 2000;
constexpr int comandoAT = 5000;
} // namespace Timeouts

// Why a password cannot travel in a frame, in words that never quote it; empty when it can.
QString motivoPasswordNoEnviable(const QString &password);

// One request frame and one answer frame over the link chosen now.
// Writes nothing to the status line or the trace pane. The reason of a login frame that
// cannot be built never quotes the password.
Intercambio intercambioDispositivo(SelectorEnlace &selector, const QString &comando, int timeoutMs,
                                   int tipo = TramaComando);

// The exchange of an operation: the same exchange over op.enlace, and the link's own
// message (port missing, busy...) in a message box as soon as the link gives up.
Intercambio intercambioOperacion(Operacion &op, const QString &comando, int timeoutMs, int tipo = TramaComando);

// Shows the link's own message for a reason that has one (and the time-out warning).
void avisarEnlace(Prompts &prompts, const CausaEnlace &motivo, bool avisoTimeouts, int esperaMs = 0);

// The login's check that the chosen link is usable, with the link's message when it is not.
bool comprobarEnlaceOperacion(Operacion &op);

// What the console's exchange gave. The status byte is not examined: a busy or
// login-needed answer counts as an answer, its text shown like any other.
struct RespuestaAT
{
    bool correcta = false;  // a well-formed answer frame came back
    QString texto;          // its text; empty otherwise
    QString error;          // why the command was refused before sending, if it was
    // How the answer was classified: an answer (busy and login-needed ones too) counts as
    // correcta, yet keeps its status here.
    Resultado resultado = Resultado::SinRespuesta;
};

// The exchange of the console and the service commands: reports in the status line,
// appends a well-formed answer's text to the trace (a refusal's reason too).
RespuestaAT comandoAT(Operacion &op, const QString &comando, int timeoutMs);

// The same, keeping the answer's text in respuestaAT (emptied first); true when a
// well-formed answer came back.
bool ejecutaComandoAT(Operacion &op, const QString &comando, int timeoutMs, QString &respuestaAT);
