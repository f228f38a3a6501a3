#pragma once
#include "protocol/Operacion.h"

// Switches the sensor supply; true when the device confirmed it. Shows only the busy and
// login-needed messages (for 2 seconds); the caller reports the rest.
bool setPower(Operacion &op, bool encendido);

// The "On" (index 0) and "Off" (any other index) buttons of the sensor power frame.
bool alimentacionSensor(Operacion &op, int index);
