#!/usr/bin/env bash
# Installs what is missing, builds from nothing in a fresh folder, and runs every test.
# The tests spend most of their time in the logger's pauses, not on a core, so they run more
# at a time than there are cores (ZNT_TEST_JOBS, default 8).
# The folder is build-test/ in the project, or $ZNT_BUILD_DIR. Only a folder this script made
# (it leaves a mark in it) is emptied first; any other existing folder is refused, so a
# ZNT_BUILD_DIR meant for build.sh never loses what it holds.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/deps.sh"
export ZNT_BUILD_DIR="${ZNT_BUILD_DIR:-$raiz/build-test}"
marca=".hecho-por-test-sh"
if [ -e "$ZNT_BUILD_DIR" ]; then
  if [ "$ZNT_BUILD_DIR" != "$raiz/build-test" ] && [ ! -e "$ZNT_BUILD_DIR/$marca" ]; then
    echo "test.sh: $ZNT_BUILD_DIR exists and was not made by test.sh; give another ZNT_BUILD_DIR or remove it" >&2
    exit 64
  fi
  rm -rf "$ZNT_BUILD_DIR"
fi
mkdir -p "$ZNT_BUILD_DIR"
touch "$ZNT_BUILD_DIR/$marca"
"$raiz/scripts/build.sh"
cd "$ZNT_BUILD_DIR"
ctest --output-on-failure -j "${ZNT_TEST_JOBS:-8}"
