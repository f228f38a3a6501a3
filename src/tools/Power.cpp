#include "tools/Power.h"
#include "protocol/Comando.h"
#include "protocol/ComandoBreve.h"
#include "base/Idioma.h"
#include "protocol/Intercambio.h"

Desenlace setPower(Operacion &op, bool encendido)
{
    const QString comando = comandoDispositivo(QStringLiteral("CUSTOMPOWERSENSOR,")) + (encendido ? QLatin1Char('1') : QLatin1Char('0'));
    return ejecutarComandoBreve(op, comando, Timeouts::power);
}

Desenlace alimentacionSensor(Operacion &op, int index)
{
    const bool encender = index == 0;
    op.feedback.setEstado(encender ? texto("Activando alimentación sensor ...", "Power up sensor ...")
                                   : texto("Desactivando alimentación sensor ...", "Power down sensor ..."));
    return setPower(op, encender);
}
