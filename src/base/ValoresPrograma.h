#pragma once
#include <QString>

// Program-wide values, set once by whoever starts the program (its main, or the window as it
// opens); operations and verbs only read them.
extern QString directorioBase;   // folder of the application's own files
extern QString directorioDatos;  // where imported data files go
extern bool opcionMQTT;          // MQTT frame and send modes offered
extern bool opcion4G;            // "4G" offered as radio technology

// Where the application folder (ZNT-NIVOLUX) is made: the user's Documents folder as the
// system names it, or, when it cannot be made there, the window's data folder
// (~/.local/share/znt-configurator). The same for the window and znt-cli.
QString carpetaDocumentos();
QString carpetaAlternativa();
