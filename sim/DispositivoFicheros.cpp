// File list, file requests and deletion on the simulated logger.
#include "DispositivoSimulado.h"
#include "protocol/Trama.h"

std::optional<DispositivoSimulado::Respuesta> DispositivoSimulado::comandoFicheros(const QString &)
{
    return std::nullopt;
}

DispositivoSimulado::Respuesta DispositivoSimulado::peticionFichero(const QString &)
{
    return {EstadoMalformado + 4, {}};  // no such file
}
