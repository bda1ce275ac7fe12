#!/usr/bin/env bash
# Installs only what building and running needs, builds the suite (one
# executable under the five programs' names, with its icons and manual page,
# so that `cmake --install` works after it) and starts QUORIX in a window with the shipped menu. Options go to QUORIX:
#   scripts/start.sh [--fullscreen] [--mute]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/install_packages.sh
install_packages "${run_packages[@]}"

build_dir=${BUILD_DIR:-build}
# A build folder the test command set up keeps its tests; a new one gets none.
[ -f "$build_dir/CMakeCache.txt" ] || cmake --preset start -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target arithmetic-suite suite-install-files
exec "$build_dir/quorix" --menu data/MENU.DAT "$@"
