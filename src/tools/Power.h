#pragma once
#include "protocol/Desenlace.h"
#include "protocol/Operacion.h"

// Switches the sensor supply; a success when the device confirmed it. Shows only the busy and
// login-needed messages (for 2 seconds); the caller reports the rest.
Desenlace setPower(Operacion &op, bool encendido);

// Whether a power-up that ended so may have left the sensor powered: it was confirmed, or
// it may have reached the device unconfirmed. Then a power-down must follow.
bool puedeEstarAlimentado(const Desenlace &encendido);

// The power-down that follows a power-up, as a clean-up step (an interruption does not stop
// it). When the link fails once the command may have gone out, the command is sent once more
// (its exchange opens the link again). When no power-down was confirmed because the link
// failed, the outcome carries SensorQuizaAlimentado.
Desenlace apagarSensor(Operacion &op);

// The outcome of an operation that powered the sensor, given how its power-up and its
// power-down ended: a sensor that may still be powered is said, whatever else failed first.
Desenlace conAlimentacion(const Desenlace &desenlace, const Desenlace &encendido, const Desenlace &apagado);

// The "On" (index 0) and "Off" (any other index) buttons of the sensor power frame. Every
// failure closes with the plain error; the outcome still tells a busy or login-needed device,
// and a sensor that may still be powered after a failed link.
Desenlace alimentacionSensor(Operacion &op, int index);
