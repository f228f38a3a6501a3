#!/usr/bin/env bash
# Measures the figures the README states, so they can be taken again on an idle machine.
#
#   medir.sh build [-DOPTION=VALUE...]
#       run.sh's build (the window and the simulated logger) from a fresh clone of the
#       committed HEAD, without ccache: wall-clock seconds, and CPU seconds (user + sys),
#       which a busy machine changes much less. Options go to CMake (e.g. -DZNT_UNITY=OFF for the build before batching).
#   medir.sh tests BUILD_DIR [JOBS...]
#       the suite's wall-clock seconds at each ctest -j JOBS (default: 2 4 6 8), in an
#       existing build folder; a run with a failed test says so.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
uso() { echo "usage: medir.sh build [-DOPTION=VALUE...] | medir.sh tests BUILD_DIR [JOBS...]" >&2; exit 64; }
[ $# -ge 1 ] || uso
que=$1; shift

ahora() { date +%s.%N; }
restar() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", b - a }'; }

case $que in
build)
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' EXIT
  git clone -q "$raiz" "$tmp/clon"
  # No compiler cache: every file is compiled, as on a fresh machine.
  unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
  export CCACHE_DISABLE=1
  dir="$tmp/clon/build-run"
  # The options given are set before run.sh's own configure, which keeps them.
  /usr/bin/time -f '%e %U %S' -o "$tmp/tiempo" bash -c '
    set -e
    [ $# -gt 2 ] && cmake -S "$1" -B "$2" "${@:3}" >/dev/null
    ZNT_BUILD_DIR="$2" ZNT_TESTS=OFF "$1/scripts/build.sh" znt-configurator znt-sim >/dev/null
  ' medir "$tmp/clon" "$dir" "$@"
  read -r pared usuario sistema < "$tmp/tiempo"
  cpu=$(awk -v u="$usuario" -v s="$sistema" 'BEGIN { printf "%.0f", u + s }')
  echo "run.sh build from a fresh clone on $(nproc) cores: ${pared%.*} s wall, $cpu s CPU (user $usuario s, sys $sistema s), load $(cut -d' ' -f1-3 /proc/loadavg)${*:+, with $*}"
  ;;
tests)
  [ $# -ge 1 ] || uso
  dir=$1; shift
  [ $# -gt 0 ] || set -- 2 4 6 8
  for j in "$@"; do
    inicio=$(ahora)
    estado=green
    (cd "$dir" && ctest -j "$j" >/dev/null) || estado="FAILED ($(cd "$dir" && ctest --rerun-failed -N 2>/dev/null | grep -c 'Test #' || true) failing)"
    echo "ctest -j $j on $(nproc) cores: $(restar "$inicio" "$(ahora)") s wall, $estado, load $(cut -d' ' -f1-3 /proc/loadavg)"
  done
  ;;
*) uso ;;
esac
