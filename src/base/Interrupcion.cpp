#include "base/Interrupcion.h"
#include "base/Espera.h"

namespace {
int senal = 0;
int limpiezas = 0;
} // namespace

void pedirInterrupcion(int s)
{
    if (senal == 0)
        senal = s;
    if (limpiezas == 0)
        Espera::terminarTodas();
}

bool interrupcionPedida()
{
    return senal != 0;
}

int senalInterrupcion()
{
    return senal;
}

bool interrupcionActiva()
{
    return senal != 0 && limpiezas == 0;
}

void olvidarInterrupcion()
{
    senal = 0;
}

LimpiezaInterrupcion::LimpiezaInterrupcion()
{
    ++limpiezas;
}

LimpiezaInterrupcion::~LimpiezaInterrupcion()
{
    --limpiezas;
}
