#pragma once
#include <QBluetoothAddress>
#include <QDBusConnection>
#include <QString>

// Where BlueZ keeps a device: its object and its adapter's.
struct DispositivoBluez
{
    QString ruta;
    QString adaptador;
    bool existe() const { return !ruta.isEmpty(); }
};

// The device with this address under the adapter radio (any adapter when radio is null);
// nothing when BlueZ does not know it or does not answer.
DispositivoBluez buscarDispositivoBluez(const QBluetoothAddress &direccion, const QBluetoothAddress &radio,
                                        const QDBusConnection &bus = QDBusConnection::systemBus());

// Makes BlueZ forget the device and its pairing, so that the next connection pairs again.
// True when it did; false when BlueZ does not know the device or refused.
bool quitarEmparejamiento(const QBluetoothAddress &direccion, const QBluetoothAddress &radio = QBluetoothAddress(),
                          const QDBusConnection &bus = QDBusConnection::systemBus());
