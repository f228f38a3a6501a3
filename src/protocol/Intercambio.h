#pragma once
#include "protocol/Desenlace.h"
#include "protocol/Link.h"
#include "protocol/Operacion.h"
#include "protocol/Trama.h"

#include <QString>

// What one exchange gave: its outcome, built here once, and the answer's text.
struct Intercambio
{
    // Correcto for status 0; Rechazado, Ocupado or LoginNecesario for the other status bytes;
    // FalloEnlace, Malformada or Interrumpido when no whole answer frame came; FalloLocal,
    // with error, for a request that could not be framed (nothing was sent).
    Desenlace desenlace = Desenlace::Rechazado;
    bool respuesta = false;  // a whole answer frame came, whatever its status byte
    QString texto;           // its text
    QByteArray datos;        // its payload bytes as they came
    QString error;           // why the request was refused before sending, if it was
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

// The exchange of an operation: the same exchange over op.enlace. All it tells the user is
// what the link has to say: that it first waits for the line to fall quiet (status line),
// that it could not set its read time-outs (a message; the exchange goes on), and what it
// found about the device's frame types (trace).
Intercambio intercambioOperacion(Operacion &op, const QString &comando, int timeoutMs, int tipo = TramaComando);

// Whether the chosen link can be opened now (the login's first step).
Desenlace comprobarEnlace(SelectorEnlace &selector);

// The exchange of the console and the service commands: the status line says it is sending;
// a whole answer's text goes to the trace (a refusal's reason too). Whatever the status byte,
// a whole answer is an answer: its text is in texto.
Intercambio comandoAT(Operacion &op, const QString &comando, int timeoutMs);
