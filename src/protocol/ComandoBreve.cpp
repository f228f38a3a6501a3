/*
 * Runs one short command through intercambioOperacion and reduces its outcome to one Desenlace. A
 * complete answer is traced, and it counts as Correcto only when its text holds "OK".
 */
#include "protocol/ComandoBreve.h"
#include "base/Espera.h"
#include "protocol/Intercambio.h"
#include "protocol/Mensajes.h"

Desenlace ejecutarComandoBreve(Operacion &op, const QString &comando, int timeoutMs)
{
    const Intercambio r = intercambioOperacion(op, comando, timeoutMs);
    switch (r.desenlace.tipo) {
    case Desenlace::Correcto:
        op.feedback.addTRes(r.texto);
        return r.texto.contains(QStringLiteral("OK")) ? Desenlace::Correcto : Desenlace::Rechazado;
    case Desenlace::LoginNecesario:
    case Desenlace::Ocupado:
        op.feedback.setEstado(lineaPasoFallido(r.desenlace.tipo));
        esperar(2);
        return r.desenlace;
    default:
        return r.desenlace;
    }
}
