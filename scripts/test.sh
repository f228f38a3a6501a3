#!/usr/bin/env bash
# Installs what is missing, builds from nothing in a fresh folder, and runs every test.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/deps.sh"
export ZNT_BUILD_DIR="${ZNT_BUILD_DIR:-$raiz/build-test}"
rm -rf "$ZNT_BUILD_DIR"
"$raiz/scripts/build.sh"
cd "$ZNT_BUILD_DIR"
ctest --output-on-failure
