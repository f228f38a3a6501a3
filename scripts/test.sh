#!/usr/bin/env bash
# Installs what is missing, builds from nothing in a fresh folder, and runs every test.
# The tests spend most of their time in the logger's pauses, not on a core, so they run more
# at a time than there are cores (ZNT_TEST_JOBS, default 6).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/deps.sh"
export ZNT_BUILD_DIR="${ZNT_BUILD_DIR:-$raiz/build-test}"
rm -rf "$ZNT_BUILD_DIR"
"$raiz/scripts/build.sh"
cd "$ZNT_BUILD_DIR"
ctest --output-on-failure -j "${ZNT_TEST_JOBS:-8}"
