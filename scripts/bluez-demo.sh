#!/usr/bin/env bash
# A stand-in for BlueZ, for trying the Bluetooth path without a radio: a private bus with
# python3-dbusmock's bluez5 template, one adapter and a few devices (two ZNT- loggers, one
# other). Prints the line that points a shell at it, then runs until Ctrl+C. There is no
# radio behind it: a search lists the loggers, pairing works, connecting fails clearly.
#   ./scripts/bluez-demo.sh &     then, in the shell that runs the window or znt-cli:
#   export DBUS_SYSTEM_BUS_ADDRESS=...   (the printed line)
set -euo pipefail
carpeta="$(mktemp -d)"
direccion="unix:path=$carpeta/bus"
limpiar() {
  kill "${mock:-}" "${bus:-}" 2>/dev/null || true
  rm -rf "$carpeta"
}
trap limpiar EXIT
trap 'exit 0' INT TERM
dbus-daemon --session --nofork --nopidfile --address="$direccion" &
bus=$!
export DBUS_SYSTEM_BUS_ADDRESS="$direccion"
for _ in $(seq 50); do [ -S "$carpeta/bus" ] && break; sleep 0.1; done
/usr/bin/python3 -m dbusmock --template bluez5 >/dev/null &
mock=$!
llamar() { dbus-send --system --print-reply=literal --dest=org.bluez / org.bluez.Mock."$@" >/dev/null; }
for _ in $(seq 100); do llamar AddAdapter string:hci0 string:znt-demo 2>/dev/null && break; sleep 0.1; done
llamar AddDevice string:hci0 string:00:1B:35:00:01:23 string:ZNT-000123
llamar AddDevice string:hci0 string:00:1B:35:00:01:24 string:ZNT-000124
llamar AddDevice string:hci0 string:5C:F3:70:11:22:33 string:Phone
echo "export DBUS_SYSTEM_BUS_ADDRESS=$direccion"
wait "$mock"
