#pragma once
#include <QBluetoothAddress>
#include <QBluetoothDeviceInfo>
#include <QList>
#include <QString>

// One search for nearby Bluetooth devices on the computer's first adapter.
struct ResultadoBusqueda
{
    bool hayAdaptador = false;   // an adapter was there and switched on
    QBluetoothAddress radio;     // the adapter searched with
    QList<QBluetoothDeviceInfo> dispositivos;
};

// How long a search listens: a quick one catches devices that answer at once (and those
// BlueZ reports from its cache), a full one lasts a whole inquiry and then some.
constexpr int busquedaRapidaMs = 5000;
constexpr int busquedaCompletaMs = 12000;

// Searches on the first adapter; every pause is scaled with the program's waits. An adapter
// that is switched off counts as none: nothing can be found with it.
ResultadoBusqueda buscarDispositivosBluetooth(bool busquedaRapida);

// A logger of ours that is in reach now: its name starts with "ZNT-" and BlueZ heard it in
// this search (it reports a signal strength). An entry BlueZ only remembers has none.
bool esDispositivoZnt(const QBluetoothDeviceInfo &dispositivo);

// The list line of a device: name, three blanks, address.
QString lineaDispositivo(const QBluetoothDeviceInfo &dispositivo);

// An address written as XX:XX:XX:XX:XX:XX (hexadecimal digits); anything else is refused.
bool esDireccionBluetooth(const QString &texto);
