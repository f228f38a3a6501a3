#pragma once
#include <QString>

struct PaginaConfiguracion;

// The calibration string written after an initialisation: "{SENSOR_type:...\r\n...}" with the
// sensor frame's labels, every "," written as ".". Option 1 adds the initial distance, the
// initial column and the ADC factor; option 2 only "ZNT_adcFactor:1"; any other option neither
// (the text then ends with the separator before "}").
QString generarParametrosConfigCalibracion(const PaginaConfiguracion &pagina, int opcionCalibracion);
