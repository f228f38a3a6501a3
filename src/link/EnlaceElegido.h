#pragma once
#include "protocol/Link.h"

#include <QString>

#include <memory>

class RS232;

// The link the user has chosen: the serial port by name, or Bluetooth. It owns the links
// (each made on first use) and hands out the chosen one at every exchange.
class EnlaceElegido : public SelectorEnlace
{
public:
    enum class Tipo { Serie, Bluetooth };

    EnlaceElegido();
    ~EnlaceElegido() override;

    void elegirSerie(const QString &puerto);
    void elegirBluetooth();

    Tipo tipo() const { return tipoElegido; }
    QString puertoSerie() const { return puerto; }

    // The serial link on the chosen port; no link for Bluetooth until a device is chosen.
    Link *enlaceActual() override;

private:
    Tipo tipoElegido = Tipo::Serie;
    QString puerto;
    std::unique_ptr<RS232> serie;
};
