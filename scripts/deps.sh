#!/usr/bin/env bash
# Installs the Debian packages the project needs, only when some are missing. The D-Bus
# daemon and python3-dbusmock stand BlueZ in for the Bluetooth tests and scripts/bluez-demo.sh.
set -euo pipefail
paquetes=(cmake g++ make pkg-config qt6-base-dev qt6-serialport-dev qt6-connectivity-dev
          libqt6serialport6 nettle-dev qt6-translations-l10n
          desktop-file-utils appstream dpkg-dev file help2man lintian
          dbus-daemon dbus-bin python3-dbus python3-dbusmock)
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
[ ${#faltan[@]} -eq 0 ] && exit 0
echo "Installing: ${faltan[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${faltan[@]}"
