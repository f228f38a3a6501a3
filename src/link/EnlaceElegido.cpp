#include "link/EnlaceElegido.h"
#include "link/RS232.h"

EnlaceElegido::EnlaceElegido() = default;
EnlaceElegido::~EnlaceElegido() = default;

void EnlaceElegido::elegirSerie(const QString &nombre)
{
    tipoElegido = Tipo::Serie;
    puerto = nombre;
}

void EnlaceElegido::elegirBluetooth()
{
    tipoElegido = Tipo::Bluetooth;
}

Link *EnlaceElegido::enlaceActual()
{
    if (tipoElegido != Tipo::Serie)
        return nullptr;
    if (!serie)
        serie = std::make_unique<RS232>();
    serie->numCom = puerto;
    return serie.get();
}
