#pragma once
#include "protocol/Operacion.h"

#include <QString>

#include <optional>

struct PaginaConfiguracion;

// The longest sensor power-up time an operation waits for, in seconds: far past the page's
// own choices, short of a device value that would hold an operation for an hour.
constexpr double maxSegundosAlimentacion = 120;

// The sensor's power-up time of the page (CSENSORTIEMPO) in seconds; none when it is
// not a finite number or beyond maxSegundosAlimentacion. Status, sensor initialisation and the
// local test then refuse, as a sensor error, before anything is powered.
std::optional<double> segundosAlimentacion(const PaginaConfiguracion &pagina);

// Why the page's power-up time is refused, for the trace pane.
QString motivoAlimentacionRechazada(const PaginaConfiguracion &pagina);

// The power-up time for an operation about to power the sensor; when it is refused, the
// reason goes to the trace pane (the operation then ends with its sensor error).
std::optional<double> alimentacionDeOperacion(Operacion &op, const PaginaConfiguracion &pagina);
