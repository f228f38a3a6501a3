#include "base/Interrupcion.h"

namespace {
int senal = 0;
int limpiezas = 0;
} // namespace

AvisoInterrupcion &avisoInterrupcion()
{
    static AvisoInterrupcion aviso;
    return aviso;
}

void pedirInterrupcion(int s)
{
    if (senal == 0)
        senal = s;
    if (limpiezas == 0)
        emit avisoInterrupcion().esperasTerminadas();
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

bool limpiezaEnCurso()
{
    return limpiezas > 0;
}

LimpiezaInterrupcion::LimpiezaInterrupcion()
{
    ++limpiezas;
}

LimpiezaInterrupcion::~LimpiezaInterrupcion()
{
    --limpiezas;
}
