#pragma once
#include <QString>

#include <optional>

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
// False, and nothing stored, for a PIN that pinValido refuses.
bool setPinBluetooth(const QString &pin);

// The longest PIN BlueZ answers a legacy pairing with, in bytes (UTF-8).
constexpr int maxBytesPin = 16;
// The PIN as pairing uses it: without blanks around it. Nothing when that leaves it empty or
// longer than maxBytesPin (BlueZ would refuse the pairing without asking the device).
std::optional<QString> pinValido(const QString &texto);

} // namespace Ajustes
