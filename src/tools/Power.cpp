#include "tools/Power.h"
#include "base/Idioma.h"
#include "base/Interrupcion.h"
#include "protocol/Comando.h"
#include "protocol/ComandoBreve.h"
#include "protocol/Intercambio.h"

Desenlace setPower(Operacion &op, bool encendido)
{
    const QString comando = comandoDispositivo(QStringLiteral("CUSTOMPOWERSENSOR,")) + (encendido ? QLatin1Char('1') : QLatin1Char('0'));
    return ejecutarComandoBreve(op, comando, Timeouts::power);
}

bool puedeEstarAlimentado(const Desenlace &encendido)
{
    return encendido || encendido.sinConfirmar();
}

Desenlace apagarSensor(Operacion &op)
{
    const LimpiezaInterrupcion limpieza;
    Desenlace apagado = setPower(op, false);
    // One more try, over the link opened afresh; a link that could not be opened at all has
    // had its try.
    if (apagado.falloDeLinea() && apagado.sinConfirmar())
        apagado = setPower(op, false);
    return apagado.falloDeLinea() ? apagado.con(Desenlace::SensorQuizaAlimentado) : apagado;
}

Desenlace conAlimentacion(const Desenlace &desenlace, const Desenlace &encendido, const Desenlace &apagado)
{
    if (!desenlace && puedeEstarAlimentado(encendido) && apagado.matiz == Desenlace::SensorQuizaAlimentado)
        return desenlace.con(Desenlace::SensorQuizaAlimentado);
    return desenlace;
}

Desenlace alimentacionSensor(Operacion &op, int index)
{
    const bool encender = index == 0;
    op.feedback.setEstado(encender ? texto("Activando alimentación sensor ...", "Power up sensor ...")
                                   : texto("Desactivando alimentación sensor ...", "Power down sensor ..."));
    if (!encender)
        return apagarSensor(op);
    const Desenlace d = setPower(op, true);
    // Asked for by hand: the sensor stays powered, and the user is told when it may be.
    return d.falloDeLinea() && d.sinConfirmar() ? d.con(Desenlace::SensorQuizaAlimentado) : d;
}
