/*
 * Turns the sensor power-up time chosen on the page into seconds, refusing values that are not
 * finite or exceed maxSegundosAlimentacion. For an operation, it also writes the reason for a
 * refusal to the trace.
 */
#include "config/TiempoAlimentacion.h"
#include "base/Idioma.h"
#include "config/PaginaConfiguracion.h"
#include "protocol/Feedback.h"
#include "protocol/General.h"

#include <cmath>

std::optional<double> segundosAlimentacion(const PaginaConfiguracion &pagina)
{
    const double segundos = valorNumerico(pagina.CSENSORTIEMPO.texto);
    // NaN, infinity and anything above maxSegundosAlimentacion give no time.
    if (!std::isfinite(segundos) || segundos > maxSegundosAlimentacion)
        return std::nullopt;
    return segundos;
}

QString motivoAlimentacionRechazada(const PaginaConfiguracion &pagina)
{
    return texto("Tiempo de alimentación del sensor no válido: %1 (máximo %2 segundos)",
                 "Invalid sensor power-up time: %1 (at most %2 seconds)")
        .arg(pagina.CSENSORTIEMPO.texto)
        .arg(maxSegundosAlimentacion);
}

std::optional<double> alimentacionDeOperacion(Operacion &op, const PaginaConfiguracion &pagina)
{
    const std::optional<double> segundos = segundosAlimentacion(pagina);
    // The caller gets no value, and the trace holds the reason with the page's text and the
    // maximum.
    if (!segundos)
        op.feedback.addTRes(motivoAlimentacionRechazada(pagina));
    return segundos;
}
