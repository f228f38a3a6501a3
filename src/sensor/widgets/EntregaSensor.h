#pragma once
#include <QString>
#include <functional>

// How the pressure and radar dialogs hand back range, offset, span, distance, column and
// the calibration option (1 accepted, 0 cancelled).
using EntregaSensor = std::function<void(const QString &rango, const QString &offset, const QString &span,
                                         const QString &distancia, const QString &columna, int opcion)>;
