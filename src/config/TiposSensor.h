#pragma once
#include <QString>

struct PaginaConfiguracion;

// Sensor type codes: the item data of the CTIPO entries.
constexpr int tipoPresion = 0;   // hydrostatic pressure
constexpr int tipoRadar = 1;     // radar
constexpr int tipoGenerico = 2;  // generic 4-20 mA
constexpr int tipoSensorInicial = tipoPresion;

// Sensor-type value of the device for a code ("waterpressure", "radar", "generic"); empty for other codes.
QString valorTipoSensor(int codigo);
// Code of a sensor-type value of the device: "waterpressure" 0, "radar" 1, anything else 2.
int codigoTipoSensor(const QString &valor);
// Supply voltage (volts, as text) of a code; empty for other codes.
QString voltajeTipoSensor(int codigo);

// Selection of a sensor type: voltage list, captions and visible rows of the sensor
// frame, and the distance row of the status page follow the type. Marks the page.
void CTIPO_Click(PaginaConfiguracion &pagina);
