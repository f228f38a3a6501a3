#include "protocol/Intercambio.h"
#include "protocol/CodigoCaracteres.h"
#include "protocol/Feedback.h"
#include "protocol/General.h"
#include "base/Idioma.h"
#include "protocol/Mensajes.h"

namespace {
// Sends one frame over the current link; empty when no link or no answer.
QByteArray enviar(SelectorEnlace &selector, const QByteArray &trama, int timeoutMs)
{
    Link *enlace = selector.enlaceActual();
    if (!enlace)
        return {};
    enlace->setTimeout(timeoutMs);
    return enlace->sendData(trama);
}
} // namespace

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
    const QByteArray bytes = enviar(selector, *trama, timeoutMs);
    if (bytes.isEmpty()) {
        r.resultado = Resultado::SinRespuesta;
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

bool ejecutaComandoAT(SelectorEnlace &selector, Feedback &feedback, const QString &comando,
                      int timeoutMs, QString &respuestaAT)
{
    respuestaAT.clear();
    feedback.setEstado(texto("Enviando comando AT ...", "Sending AT command ..."));
    QString error;
    const auto trama = construirTrama(TramaComando, recortarEspacios(comando), &error);
    if (!trama) {
        feedback.addTRes(error);
        feedback.setEstado(mensajeError());
        return false;
    }
    const QByteArray bytes = enviar(selector, *trama, timeoutMs);
    if (bytes.isEmpty()) {
        feedback.setEstado(mensajeError());
        return false;
    }
    respuestaAT = deBytesDispositivo(interpretarTrama(bytes).datos);
    feedback.addTRes(respuestaAT);
    feedback.setEstado(mensajeCorrecto());
    return true;
}
