#include "base/ValoresPrograma.h"

QString directorioBase;
QString directorioDatos;
bool opcionMQTT = true;
bool opcion4G = true;
