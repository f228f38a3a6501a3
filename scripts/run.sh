#!/usr/bin/env bash
# Installs what is missing, builds the configurator and the simulated logger (nothing else)
# into build-run/, starts a simulated logger and opens the configurator with the logger
# listed among the serial ports. Extra arguments go to the configurator.
# The simulated logger's login password is 1234 unless ZNT_SIM_PASSWORD says otherwise.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window cannot open." >&2
  echo "Run it in a desktop session; znt-cli and znt-sim need no display (see README.md)." >&2
  exit 1
fi
"$raiz/scripts/deps.sh"
dir="$raiz/build-run"
ZNT_BUILD_DIR="$dir" ZNT_TESTS=OFF "$raiz/scripts/build.sh" znt-configurator znt-sim
salida="$(mktemp)"
"$dir/sim/znt-sim" --config "$raiz/sim/demo-config.txt" --files "$raiz/sim/demo-files" >"$salida" &
sim=$!
trap 'kill $sim 2>/dev/null; rm -f "$salida"' EXIT
for _ in $(seq 50); do [ -s "$salida" ] && break; sleep 0.1; done
puerto="$(head -n1 "$salida")"
echo "Simulated logger on $puerto (choose SERIAL PORT, then Login)"
"$dir/src/znt-configurator" --port "$puerto" "$@"
