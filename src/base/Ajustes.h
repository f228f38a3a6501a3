#pragma once
#include <QString>

// The user's settings, kept in znt-configurator/ajustes.conf under the user's configuration
// folder (XDG_CONFIG_HOME, else ~/.config), readable by the owner only. The window and
// znt-cli share them.
namespace Ajustes {

// The file the settings live in.
QString rutaFichero();

// The PIN answered when a Bluetooth device asks for one while pairing; "5831" until the
// user sets another. Reading it writes the default into the file, so that it can be found
// and changed there.
QString pinBluetooth();
bool setPinBluetooth(const QString &pin);

} // namespace Ajustes
