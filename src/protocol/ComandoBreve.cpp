#include "protocol/ComandoBreve.h"
#include "protocol/General.h"
#include "protocol/Intercambio.h"
#include "protocol/Mensajes.h"

Desenlace ejecutarComandoBreve(Operacion &op, const QString &comando, int timeoutMs)
{
    const Intercambio r = intercambioOperacion(op, comando, timeoutMs);
    switch (r.resultado) {
    case Resultado::Aceptada:
        op.feedback.addTRes(r.texto);
        return r.texto.contains(QStringLiteral("OK")) ? Desenlace::Correcto : Desenlace::Error;
    case Resultado::LoginNecesario:
        op.feedback.setEstado(textoMensaje(Mensaje::LoginBreve));
        esperar(2);
        return Desenlace::LoginNecesario;
    case Resultado::Ocupado:
        op.feedback.setEstado(textoMensaje(Mensaje::OcupadoBreve));
        esperar(2);
        return Desenlace::Ocupado;
    default:
        return r.resultado == Resultado::SinRespuesta ? desenlaceDe(r.resultado) : Desenlace::Error;
    }
}
