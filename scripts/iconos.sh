#!/usr/bin/env bash
# Renders the committed PNGs from their SVG drawings: the icon in the sizes the desktop
# uses, and the window's logo. Run after changing an SVG (needs rsvg-convert, librsvg2-bin).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
for n in 32 48 64 128 256; do
  rsvg-convert -w "$n" -h "$n" "$raiz/dist/icons/znt-configurator.svg" -o "$raiz/dist/icons/znt-configurator-$n.png"
done
rsvg-convert -w 240 -h 104 "$raiz/src/app/logo.svg" -o "$raiz/src/app/logo.png"
