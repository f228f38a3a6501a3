#!/usr/bin/env bash
# A stand-in for BlueZ, for trying the whole Bluetooth path without a radio: a private bus
# with python3-dbusmock (the template tests/support/bluez_znt.py), one adapter, two ZNT-
# loggers and one other device. Both loggers are joined to one simulated logger: connecting
# to either hands over a socket relayed to it, as BlueZ hands over its serial-port socket.
#   scripts/bluez-demo.sh [PTY]
# Without PTY it starts znt-sim with sim/demo-config.txt and sim/demo-files (from ZNT_SIM,
# or the build folders build-run/ and build/); with PTY the loggers talk to that pseudo-terminal.
# It prints how to point the window or znt-cli at it, then runs until Ctrl+C.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
plantilla="$raiz/tests/support/bluez_znt.py"
carpeta="$(mktemp -d)"
direccion="unix:path=$carpeta/bus"
limpiar() {
  kill ${mock:-} ${sim:-} ${bus:-} 2>/dev/null || true
  rm -rf "$carpeta"
}
trap limpiar EXIT
trap 'exit 0' INT TERM

pty="${1:-}"
if [ -z "$pty" ]; then
  programa="${ZNT_SIM:-}"
  for candidato in "$raiz/build-run/sim/znt-sim" "$raiz/build/sim/znt-sim"; do
    [ -n "$programa" ] && break
    [ -x "$candidato" ] && programa="$candidato"
  done
  if [ -z "$programa" ]; then
    echo "bluez-demo.sh: no znt-sim found; build it (scripts/build.sh znt-sim), set ZNT_SIM, or give a PTY." >&2
    exit 1
  fi
  "$programa" --config "$raiz/sim/demo-config.txt" --files "$raiz/sim/demo-files" >"$carpeta/sim" &
  sim=$!
  for _ in $(seq 50); do [ -s "$carpeta/sim" ] && break; sleep 0.1; done
  pty="$(head -n1 "$carpeta/sim")"
fi
if [ ! -e "$pty" ]; then
  echo "bluez-demo.sh: $pty does not exist." >&2
  exit 1
fi

dbus-daemon --session --nofork --nopidfile --address="$direccion" &
bus=$!
export DBUS_SYSTEM_BUS_ADDRESS="$direccion"
for _ in $(seq 50); do [ -S "$carpeta/bus" ] && break; sleep 0.1; done
/usr/bin/python3 -m dbusmock --template "$plantilla" >/dev/null &
mock=$!
llamar() { dbus-send --system --print-reply=literal --dest=org.bluez / org.bluez.Mock."$@" >/dev/null; }
for _ in $(seq 100); do llamar AddAdapter string:hci0 string:znt-demo 2>/dev/null && break; sleep 0.1; done
for registrador in 00:1B:35:00:01:23/ZNT-000123 00:1B:35:00:01:24/ZNT-000124; do
  mac="${registrador%/*}"
  llamar AddDevice string:hci0 string:"$mac" string:"${registrador#*/}"
  llamar SetProfileConnection string:"/org/bluez/hci0/dev_${mac//:/_}" string:normal string:"$pty"
done
llamar AddDevice string:hci0 string:5C:F3:70:11:22:33 string:Phone

cat <<EOF
BlueZ stand-in ready; its loggers talk to $pty (login password 1234 unless set otherwise).
In another shell:
  export DBUS_SYSTEM_BUS_ADDRESS=$direccion BLUETOOTH_FORCE_DBUS_LE_VERSION=5.66
  znt-cli bt-scan --quick
  ZNT_PASSWORD=1234 znt-cli --bluetooth 00:1B:35:00:01:23 login
  znt-cli --bluetooth 00:1B:35:00:01:23 get-config
  znt-configurator        (choose BLUETOOTH, then Login, and pick ZNT-000123)
Ctrl+C stops it.
EOF
wait "$mock"
