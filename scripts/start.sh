#!/usr/bin/env bash
# Installs only what building and running needs, builds the five programs and
# starts QUORIX in a window with the shipped menu. Options go to QUORIX:
#   scripts/start.sh [--fullscreen] [--mute]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/install_packages.sh
install_packages "${run_packages[@]}"

build_dir=${BUILD_DIR:-build}
# A build folder the test command set up keeps its tests; a new one gets none.
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_TESTS=OFF -DSUITE_BENCH=OFF >/dev/null
fi
cmake --build "$build_dir" --target quorix pivolen pivosta tambel tamsik
exec "$build_dir/quorix" --menu data/MENU.DAT "$@"
