// Status, clock, sensor power and test commands of the simulated logger.
#include "DispositivoSimulado.h"

std::optional<DispositivoSimulado::Respuesta> DispositivoSimulado::comandoHerramientas(const QString &)
{
    return std::nullopt;
}
