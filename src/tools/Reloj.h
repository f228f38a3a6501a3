#pragma once
#include "protocol/Desenlace.h"
#include "protocol/Operacion.h"
#include "tools/Tiempo.h"

#include <QDateTime>
#include <functional>

struct PaginaEstado;

// The "Ajustar Fecha/Hora" button: after the user confirms, sets the device clock to the UTC
// time of this computer's local time (read from horaLocal). Answering No changes nothing
// (Cancelado); otherwise the two clock labels are emptied (mostrarEstado, when given, shows
// that at once) and on success show the time set. A success when the device accepted it.
Desenlace ajustarHoraDispositivo(Operacion &op, PaginaEstado &estado,
                                 const std::function<QDateTime()> &horaLocal = horaLocalActual,
                                 const std::function<void()> &mostrarEstado = {});
