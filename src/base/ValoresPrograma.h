#pragma once
#include <QString>

// Program-wide values set at start-up.
extern QString directorioBase;   // folder of the application's own files
extern QString directorioDatos;  // where imported data files go
extern bool opcionMQTT;          // MQTT frame and send modes offered
extern bool opcion4G;            // "4G" offered as radio technology
