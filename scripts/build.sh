#!/usr/bin/env bash
# Configures and builds everything into build/ (or $ZNT_BUILD_DIR).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
dir="${ZNT_BUILD_DIR:-$raiz/build}"
cmake -S "$raiz" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" -j "$(nproc)"
