#!/usr/bin/env bash
# Installs what is missing, builds, starts a simulated logger and opens the configurator
# with the logger listed among the serial ports. Extra arguments go to the configurator.
# The simulated logger's login password is 1234 unless ZNT_SIM_PASSWORD says otherwise.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/deps.sh"
"$raiz/scripts/build.sh"
dir="${ZNT_BUILD_DIR:-$raiz/build}"
salida="$(mktemp)"
"$dir/sim/znt-sim" --config "$raiz/sim/demo-config.txt" --files "$raiz/sim/demo-files" >"$salida" &
sim=$!
trap 'kill $sim 2>/dev/null; rm -f "$salida"' EXIT
for _ in $(seq 50); do [ -s "$salida" ] && break; sleep 0.1; done
puerto="$(head -n1 "$salida")"
echo "Simulated logger on $puerto (choose SERIAL PORT, then Login)"
"$dir/src/znt-configurator" --port "$puerto" "$@"
