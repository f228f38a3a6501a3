/*
 * Carries one request to the device and back: builds the frame, sends it on the selector's current
 * link, decodes the answer frame and sorts the result into a Desenlace. intercambioDispositivo and
 * intercambioOperacion share intercambiar; only the latter has an operation, so only it shows the
 * link's timeout warning, the echo-type line and the quiet-wait status. A frame refused before
 * sending is a local failure; an empty reply becomes a link failure, and bytes that do not form a
 * valid frame become Malformada, both carrying the timeout used as esperaMs.
 */
#include "protocol/Intercambio.h"
#include "protocol/CodigoCaracteres.h"
#include "protocol/Feedback.h"
#include "protocol/General.h"
#include "base/Idioma.h"
#include "base/Interrupcion.h"
#include "protocol/Mensajes.h"
#include "protocol/Prompts.h"

namespace {
// Sends one frame over the current link; with feedback, the status line says when the link
// first waits for the line to fall quiet.
RespuestaEnlace enviar(SelectorEnlace &selector, const QByteArray &trama, int timeoutMs, Feedback *feedback)
{
    // Once the program is asked to stop, only clean-up steps still reach the device.
    if (interrupcionActiva())
        return RespuestaEnlace{{}, MotivoEnlace::Interrumpido};
    Link *enlace = selector.enlaceActual();
    if (!enlace)
        return RespuestaEnlace{{}, MotivoEnlace::SinEnlace};
    // The status is set before sendData, so it is already showing while the link waits for quiet.
    if (feedback && enlace->silencioPendienteMs() > 0)
        feedback->setEstado(lineaEsperaSilencio());
    enlace->setTimeout(timeoutMs);
    return enlace->sendData(trama);
}
} // namespace

void Prompts::avisoEnlace(const CausaEnlace &motivo, int)
{
    const QString aviso = mensajeEnlace(motivo);
    if (!aviso.isEmpty())
        mensaje(aviso);
}

QString motivoPasswordNoEnviable(const QString &password)
{
    // The whole frame is tried first; only when it fails are the causes told apart.
    if (construirTrama(TramaLogin, password))
        return {};
    if (!aBytesDispositivo(password))
        return texto("El password contiene caracteres que el dispositivo no admite",
                     "The password holds characters the device cannot take");
    // When the characters convert but the frame is still refused, the refusal is worded as a
    // length over 65535 bytes.
    return texto("El password es demasiado largo para una trama (máximo 65535 bytes)",
                 "The password is too long for a frame (at most 65535 bytes)");
}

namespace {
// The outcome of a whole answer frame, by its status byte.
Desenlace desenlaceDeEstado(int estado)
{
    switch (estado) {
    case EstadoAceptado:
        return Desenlace::Correcto;
    case EstadoOcupado:
        return Desenlace::Ocupado;
    case EstadoLoginNecesario:
        return Desenlace::LoginNecesario;
    default:
        return Desenlace::Rechazado;
    }
}

// The exchange; with an operation, what the link has to say reaches its feedback and prompts.
Intercambio intercambiar(SelectorEnlace &selector, const QString &comando, int timeoutMs, int tipo, Operacion *op)
{
    Intercambio r;
    // For a login the error pointer is null, and motivoPasswordNoEnviable gives the wording
    // instead.
    const auto trama = construirTrama(tipo, comando, tipo == TramaLogin ? nullptr : &r.error);
    if (!trama) {
        if (tipo == TramaLogin)
            r.error = motivoPasswordNoEnviable(comando);
        // Refused here, before anything was sent.
        r.desenlace = Desenlace::local(r.error);
        return r;
    }
    const RespuestaEnlace enlace = enviar(selector, *trama, timeoutMs, op ? &op->feedback : nullptr);
    if (op && enlace.avisoTimeouts)
        op->prompts.mensaje(mensajeAvisoTimeouts());
    if (op && enlace.ecoTipo)
        op->feedback.addTRes(lineaEcoTipo(*enlace.ecoTipo));
    if (enlace.bytes.isEmpty()) {
        // An empty reply with no cause from the link counts as SinRespuesta, so a silent device
        // becomes a link failure rather than success, since deEnlace maps Ninguno to Correcto.
        r.desenlace = Desenlace::deEnlace(enlace.motivo == MotivoEnlace::Ninguno ? CausaEnlace(MotivoEnlace::SinRespuesta)
                                                                                 : enlace.motivo,
                                          timeoutMs);
        return r;
    }
    const RespuestaTrama respuesta = interpretarTrama(enlace.bytes);
    if (!respuesta.valida()) {
        r.desenlace = Desenlace::deDefecto(respuesta.defecto, timeoutMs);
        return r;
    }
    // From here the frame was whole, even when its status is a refusal; respuesta marks that there
    // is a text to show.
    r.respuesta = true;
    r.datos = respuesta.datos;
    r.texto = deBytesDispositivo(respuesta.datos);
    r.desenlace = desenlaceDeEstado(respuesta.estado);
    return r;
}
} // namespace

Intercambio intercambioDispositivo(SelectorEnlace &selector, const QString &comando, int timeoutMs, int tipo)
{
    return intercambiar(selector, comando, timeoutMs, tipo, nullptr);
}

Intercambio intercambioOperacion(Operacion &op, const QString &comando, int timeoutMs, int tipo)
{
    return intercambiar(op.enlace, comando, timeoutMs, tipo, &op);
}

Desenlace comprobarEnlace(SelectorEnlace &selector)
{
    Link *enlace = selector.enlaceActual();
    if (!enlace)
        return Desenlace::deEnlace(MotivoEnlace::SinEnlace, 0);
    // The check passes a wait of 0, so esperaMs stays 0 in its outcome.
    return Desenlace::deEnlace(enlace->checkComm(), 0);
}

Intercambio comandoAT(Operacion &op, const QString &comando, int timeoutMs)
{
    op.feedback.setEstado(texto("Enviando comando AT ...", "Sending AT command ..."));
    // Only spaces around the command are trimmed, not tabs.
    Intercambio r = intercambioOperacion(op, recortarEspacios(comando), timeoutMs);
    // A frame refused locally traces its reason instead of an answer; a link or frame failure
    // traces nothing here.
    if (!r.error.isEmpty())
        op.feedback.addTRes(r.error);
    else if (r.respuesta)
        op.feedback.addTRes(r.texto);
    return r;
}
