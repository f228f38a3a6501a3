#include "link/EnlaceElegido.h"
#include "link/Bluetooth.h"
#include "link/RS232.h"

EnlaceElegido::EnlaceElegido() = default;
EnlaceElegido::~EnlaceElegido() = default;

void EnlaceElegido::elegirSerie(const QString &nombre)
{
    tipoElegido = Tipo::Serie;
    puerto = nombre;
    if (radio)
        radio->closeComm();
}

void EnlaceElegido::elegirBluetooth()
{
    tipoElegido = Tipo::Bluetooth;
}

BLUETOOTH &EnlaceElegido::bluetooth()
{
    if (!radio)
        radio = std::make_unique<BLUETOOTH>();
    return *radio;
}

Link *EnlaceElegido::enlaceActual()
{
    if (tipoElegido == Tipo::Bluetooth)
        return radio && radio->hayDispositivo() ? radio.get() : nullptr;
    if (!serie)
        serie = std::make_unique<RS232>();
    serie->numCom = puerto;
    return serie.get();
}
