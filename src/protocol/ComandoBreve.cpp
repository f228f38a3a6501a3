#include "protocol/ComandoBreve.h"
#include "protocol/General.h"
#include "base/Idioma.h"
#include "protocol/Intercambio.h"

bool ejecutarComandoBreve(Operacion &op, const QString &comando, int timeoutMs)
{
    const Intercambio r = intercambioOperacion(op, comando, timeoutMs);
    switch (r.resultado) {
    case Resultado::Aceptada:
        op.feedback.addTRes(r.texto);
        return r.texto.contains(QStringLiteral("OK"));
    case Resultado::LoginNecesario:
        op.feedback.setEstado(texto("Operación ejecutada con ERROR. Necesita realizar un LOGIN en el dispositivo.",
                                    "operation executed with ERROR. Login needed."));
        esperar(2);
        return false;
    case Resultado::Ocupado:
        op.feedback.setEstado(texto("Operación ejecutada con ERROR. El dispositivo está ocupado",
                                    "operation executed with ERROR. Device is busy."));
        esperar(2);
        return false;
    default:
        return false;
    }
}
