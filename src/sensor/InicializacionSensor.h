#pragma once
#include "protocol/Desenlace.h"
#include "protocol/Operacion.h"

struct PaginaConfiguracion;

// How the initialisation gets the sensor's set-up values: the window opens the type's dialog,
// znt-cli checks the values it was given. Accepted values go to the page through
// setParametrosSensor(pagina, ..., 1); anything else leaves opcionCalibracion at -1.
class PeticionSensor
{
public:
    virtual ~PeticionSensor() = default;
    virtual void pedirValores(PaginaConfiguracion &pagina, int tipoSensor) = 0;
    // The sensor labels of the page have new values (the window shows them at once).
    virtual void etiquetasCambiadas(const PaginaConfiguracion &) {}
};

// The "Inicializar Sensor" button: asks the set-up values, powers the sensor for the page's
// power-up time, reads the loop current, derives the calibration values into the page's labels,
// writes them to the device and powers the sensor down (always, once power-up was tried).
// A power-up time the page cannot have is refused, as a sensor error, before the values are
// asked. Cancelado when nothing was sent (unsaved edits, or no values accepted); Correcto when the
// calibration is in the device (the caller then writes the whole page); a failure whose
// sensor gave no usable current carries SensorSinLectura; any other keeps the busy,
// login-needed or link answer of the step that failed.
Desenlace BCalibrar_Click(Operacion &op, PaginaConfiguracion &pagina, PeticionSensor &peticion);
