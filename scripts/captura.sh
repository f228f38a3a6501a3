#!/usr/bin/env bash
# Takes the window's screenshot published with the AppStream data (dist/screenshot.png): the
# window on a 1366 x 768 virtual screen, logged in to a simulated logger with the
# demonstration configuration, as a technician sees it after Login. Needs xvfb, imagemagick
# and xdotool (sudo apt-get install xvfb imagemagick xdotool), and a build in build/.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
build="${ZNT_BUILD_DIR:-$raiz/build}"
for programa in xvfb-run import convert xdotool; do
  command -v "$programa" >/dev/null || { echo "captura.sh: $programa is missing" >&2; exit 1; }
done
carpeta="$(mktemp -d)"
trap 'kill ${sim:-} 2>/dev/null || true; rm -rf "$carpeta"' EXIT
"$build/sim/znt-sim" --config "$raiz/sim/demo-config.txt" --files "$raiz/sim/demo-files" >"$carpeta/pty" 2>/dev/null &
sim=$!
for _ in $(seq 50); do [ -s "$carpeta/pty" ] && break; sleep 0.1; done
puerto="$(head -1 "$carpeta/pty")"
# A home of its own: no settings, folders or notes of the user's are read or written.
HOME="$carpeta" XDG_CONFIG_HOME="$carpeta/config" XDG_DATA_HOME="$carpeta/data" XDG_CACHE_HOME="$carpeta/cache" \
  xvfb-run -a -s '-screen 0 1366x768x24' bash -c '
    QT_QPA_PLATFORM=xcb "$1" --port "$2" &
    sleep 5
    xdotool mousemove 94 607 click 1   # Login
    sleep 2
    xdotool type 1234
    xdotool key Return
    sleep 8
    import -window root "$3"
    kill %1' sh "$build/src/znt-configurator" "$puerto" "$carpeta/pantalla.png"
convert "$carpeta/pantalla.png" -crop 1006x733+0+0 +repage -strip "$raiz/dist/screenshot.png"
echo "dist/screenshot.png"
