#include "DispositivoSimulado.h"
#include "protocol/CodigoCaracteres.h"
#include "protocol/Trama.h"

DispositivoSimulado::Respuesta DispositivoSimulado::atender(int tipo, const QByteArray &carga)
{
    const QString texto = deBytesDispositivo(carga);
    if (tipo == TramaLogin) {
        logueado = (texto == password);
        if (!logueado)
            return {EstadoLoginNecesario, QByteArray("ERROR")};
        return {EstadoAceptado, QByteArray("OK")};
    }
    if (!logueado)
        return {EstadoLoginNecesario, {}};
    if (tipo == TramaComando && texto == QLatin1String("AT^KORVENTIS=GETCONFIG")) {
        QString t = textoConfiguracion;
        if (!t.isEmpty() && !t.endsWith(QLatin1String("\r\n")))
            t += QLatin1String("\r\n");
        return {EstadoAceptado, aBytesDispositivo(t + QLatin1String("OK")).value_or(QByteArray())};
    }
    return {EstadoAceptado, QByteArray("OK")};
}
