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

// How an initialisation ended.
enum class FinInicializacion {
    SinEnviar,    // unsaved edits, or no values accepted: nothing was sent
    Correcto,     // the calibration is in the device; the caller now writes the whole page
    Error,
    ErrorSensor,  // the sensor's current could not be used; nothing written
};

// How an initialisation ended, and its outcome: Cancelado when nothing was sent; a failure
// keeps the busy, login-needed or failed-link answer of the step that failed.
struct ResultadoInicializacion
{
    FinInicializacion fin = FinInicializacion::Error;
    Desenlace desenlace = Desenlace::Error;
};

// The "Inicializar Sensor" button: asks the set-up values, powers the sensor for the page's
// power-up time, reads the loop current, derives the calibration values into the page's labels,
// writes them to the device and powers the sensor down (always, once power-up was tried).
ResultadoInicializacion BCalibrar_Click(Operacion &op, PaginaConfiguracion &pagina, PeticionSensor &peticion);
