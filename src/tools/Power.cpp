#include "tools/Power.h"
#include "protocol/General.h"
#include "protocol/Idioma.h"
#include "protocol/Intercambio.h"
#include "protocol/Mensajes.h"

bool setPower(Operacion &op, bool encendido)
{
    const QString comando = QStringLiteral("AT^KORVENTIS=CUSTOMPOWERSENSOR,") + (encendido ? QLatin1Char('1') : QLatin1Char('0'));
    const Intercambio r = intercambioDispositivo(op.enlace, comando, Timeouts::power);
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

bool alimentacionSensor(Operacion &op, int index)
{
    const bool encender = index == 0;
    op.feedback.setEstado(encender ? texto("Activando alimentación sensor ...", "Power up sensor ...")
                                   : texto("Desactivando alimentación sensor ...", "Power down sensor ..."));
    const bool correcto = setPower(op, encender);
    op.feedback.setEstado(correcto ? mensajeCorrecto()
                                   : mensajeErrorConPunto());
    return correcto;
}
