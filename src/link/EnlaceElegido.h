#pragma once
#include "protocol/Link.h"

#include <QString>

#include <memory>

class BLUETOOTH;
class RS232;

// The link the user has chosen: the serial port by name, or Bluetooth with the device picked
// at login. It owns the links (each made on first use) and hands out the chosen one at every
// exchange.
class EnlaceElegido : public SelectorEnlace
{
public:
    enum class Tipo { Serie, Bluetooth };

    EnlaceElegido();
    ~EnlaceElegido() override;

    // The serial port; the Bluetooth connection, if any, is closed.
    void elegirSerie(const QString &puerto);
    void elegirBluetooth();

    Tipo tipo() const { return tipoElegido; }
    QString puertoSerie() const { return puerto; }

    // The Bluetooth link, with its device (if any) and connection.
    BLUETOOTH &bluetooth();

    // The serial link on the chosen port, or the Bluetooth link once it has a device.
    Link *enlaceActual() override;

private:
    Tipo tipoElegido = Tipo::Serie;
    QString puerto;
    std::unique_ptr<RS232> serie;
    std::unique_ptr<BLUETOOTH> radio;
};
