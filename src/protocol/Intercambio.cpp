#include "protocol/Intercambio.h"
#include "protocol/CodigoCaracteres.h"
#include "protocol/Feedback.h"
#include "protocol/General.h"
#include "base/Idioma.h"
#include "base/Interrupcion.h"
#include "protocol/Mensajes.h"
#include "protocol/Prompts.h"

namespace {
// Sends one frame over the current link.
RespuestaEnlace enviar(SelectorEnlace &selector, const QByteArray &trama, int timeoutMs)
{
    // Once the program is asked to stop, only clean-up steps still reach the device.
    if (interrupcionActiva())
        return RespuestaEnlace{{}, MotivoEnlace::Interrumpido};
    Link *enlace = selector.enlaceActual();
    if (!enlace)
        return RespuestaEnlace{{}, MotivoEnlace::SinEnlace};
    enlace->setTimeout(timeoutMs);
    return enlace->sendData(trama);
}
} // namespace

// The link's messages, in the order the link met them.
void avisarEnlace(Prompts &prompts, const CausaEnlace &motivo, bool avisoTimeouts, int esperaMs)
{
    if (avisoTimeouts)
        prompts.mensaje(mensajeAvisoTimeouts());
    if (motivo != MotivoEnlace::Ninguno)
        prompts.avisoEnlace(motivo, esperaMs);
}

void Prompts::avisoEnlace(const CausaEnlace &motivo, int)
{
    const QString aviso = mensajeEnlace(motivo);
    if (!aviso.isEmpty())
        mensaje(aviso);
}

QString motivoPasswordNoEnviable(const QString &password)
{
    if (construirTrama(TramaLogin, password))
        return {};
    if (!aBytesDispositivo(password))
        return texto("El password contiene caracteres que el dispositivo no admite",
                     "The password holds characters the device cannot take");
    return texto("El password es demasiado largo para una trama (máximo 65535 bytes)",
                 "The password is too long for a frame (at most 65535 bytes)");
}

Intercambio intercambioDispositivo(SelectorEnlace &selector, const QString &comando, int timeoutMs,
                                   int tipo)
{
    Intercambio r;
    const auto trama = construirTrama(tipo, comando, tipo == TramaLogin ? nullptr : &r.error);
    if (!trama) {
        r.resultado = Resultado::Fallo;
        if (tipo == TramaLogin)
            r.error = motivoPasswordNoEnviable(comando);
        return r;
    }
    const RespuestaEnlace enlace = enviar(selector, *trama, timeoutMs);
    r.motivo = enlace.motivo;
    r.avisoTimeouts = enlace.avisoTimeouts;
    const QByteArray &bytes = enlace.bytes;
    if (bytes.isEmpty()) {
        // Bytes came, but not this request's answer frame in time.
        r.resultado = enlace.motivo == MotivoEnlace::RespuestaMalformada ? Resultado::Malformada : Resultado::SinRespuesta;
        return r;
    }
    r.respuesta = interpretarTrama(bytes);
    switch (r.respuesta.estado) {
    case EstadoAceptado:
        r.resultado = Resultado::Aceptada;
        r.texto = deBytesDispositivo(r.respuesta.datos);
        break;
    case EstadoMalformado:
        r.resultado = Resultado::Malformada;
        break;
    case EstadoOcupado:
        r.resultado = Resultado::Ocupado;
        break;
    case EstadoLoginNecesario:
        r.resultado = Resultado::LoginNecesario;
        break;
    default:
        r.resultado = Resultado::Fallo;
        break;
    }
    return r;
}

Intercambio intercambioOperacion(Operacion &op, const QString &comando, int timeoutMs, int tipo)
{
    const Intercambio r = intercambioDispositivo(op.enlace, comando, timeoutMs, tipo);
    avisarEnlace(op.prompts, r.motivo, r.avisoTimeouts, timeoutMs);
    return r;
}

bool comprobarEnlaceOperacion(Operacion &op)
{
    Link *enlace = op.enlace.enlaceActual();
    if (!enlace)
        return false;
    const CausaEnlace motivo = enlace->checkComm();
    avisarEnlace(op.prompts, motivo, false, 0);
    return motivo == MotivoEnlace::Ninguno;
}

RespuestaAT comandoAT(Operacion &op, const QString &comando, int timeoutMs)
{
    Feedback &feedback = op.feedback;
    RespuestaAT r;
    feedback.setEstado(texto("Enviando comando AT ...", "Sending AT command ..."));
    const auto trama = construirTrama(TramaComando, recortarEspacios(comando), &r.error);
    if (!trama) {
        r.resultado = Resultado::Fallo;
        feedback.addTRes(r.error);
        feedback.setEstado(textoMensaje(Mensaje::Error));
        return r;
    }
    const RespuestaEnlace enlace = enviar(op.enlace, *trama, timeoutMs);
    avisarEnlace(op.prompts, enlace.motivo, enlace.avisoTimeouts, timeoutMs);
    if (enlace.bytes.isEmpty()) {
        feedback.setEstado(textoMensaje(Mensaje::Error));
        return r;
    }
    const RespuestaTrama respuesta = interpretarTrama(enlace.bytes);
    // A frame that does not check out is no answer: nothing of it is used.
    if (respuesta.estado == EstadoMalformado) {
        r.resultado = Resultado::Malformada;
        feedback.setEstado(textoMensaje(Mensaje::Error));
        return r;
    }
    r.correcta = true;
    r.resultado = respuesta.estado == EstadoOcupado          ? Resultado::Ocupado
                  : respuesta.estado == EstadoLoginNecesario ? Resultado::LoginNecesario
                  : respuesta.estado == EstadoAceptado       ? Resultado::Aceptada
                                                             : Resultado::Fallo;
    r.texto = deBytesDispositivo(respuesta.datos);
    feedback.addTRes(r.texto);
    feedback.setEstado(textoMensaje(Mensaje::Correcto));
    return r;
}

bool ejecutaComandoAT(Operacion &op, const QString &comando, int timeoutMs, QString &respuestaAT)
{
    respuestaAT.clear();
    const RespuestaAT r = comandoAT(op, comando, timeoutMs);
    respuestaAT = r.texto;
    return r.correcta;
}
