#!/usr/bin/env bash
# Configures and builds into build/ (or $ZNT_BUILD_DIR): everything, or only the targets
# named as arguments. ZNT_TESTS=OFF leaves the test programs out of the configuration.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
dir="${ZNT_BUILD_DIR:-$raiz/build}"
cmake -S "$raiz" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZNT_TESTS="${ZNT_TESTS:-ON}" >/dev/null
objetivos=()
[ $# -gt 0 ] && objetivos=(--target "$@")
cmake --build "$dir" -j "$(nproc)" "${objetivos[@]}"
