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
# The whole build, so that `cmake --install` and the package step work after it.
[ -f "$build_dir/CMakeCache.txt" ] || cmake --preset start -B "$build_dir" >/dev/null
cmake --build "$build_dir"
exec "$build_dir/quorix" --menu data/MENU.DAT "$@"
