#pragma once
#include "protocol/Desenlace.h"
#include "protocol/Operacion.h"

// Switches the sensor supply; a success when the device confirmed it. Shows only the busy and
// login-needed messages (for 2 seconds); the caller reports the rest.
Desenlace setPower(Operacion &op, bool encendido);

// The "On" (index 0) and "Off" (any other index) buttons of the sensor power frame. Every
// failure closes with the plain error; the outcome still tells a busy or login-needed device.
Desenlace alimentacionSensor(Operacion &op, int index);
