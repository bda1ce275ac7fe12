#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs only what building and running needs, builds the suite (one
# executable under the five programs' names, with its icons and manual page,
# so that `cmake --install` works after it) and starts QUORIX in a window with
# the shipped menu. Options go to QUORIX:
#   scripts/start.sh [--fullscreen] [--mute]
# With --install it starts nothing: it installs the suite for this user into
# ~/.local, with the desktop entry of the Education menu and the icon.
#   scripts/start.sh --install
set -euo pipefail
cd "$(dirname "$0")/.."
install=0
if [ "${1:-}" = --install ]; then
  install=1
  shift
  (($# == 0)) || { echo "usage: scripts/start.sh --install" >&2; exit 2; }
fi
. scripts/install_packages.sh
install_packages "${run_packages[@]}"

build_dir=${BUILD_DIR:-build}
# A build folder the test command set up keeps its tests; a new one gets none.
[ -f "$build_dir/CMakeCache.txt" ] || cmake --preset start -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target arithmetic-suite suite-install-files

if ((install)); then
  prefix=$HOME/.local
  cmake --install "$build_dir" --prefix "$prefix" >/dev/null
  # Kept apart from install_manifest.txt, which the next install over-writes.
  installed=$(realpath "$build_dir")/installed-in-home.txt
  cp "$build_dir/install_manifest.txt" "$installed"
  echo "start.sh: the suite is installed in $prefix: choose \"Arithmetic Suite\" in the desktop's"
  echo "start.sh: Education menu, or type quorix in a terminal (man quorix tells more)."
  case ":$PATH:" in
    *":$prefix/bin:"*) ;;
    *) echo "start.sh: $prefix/bin is not on this user's PATH until the next login; until then, start it as $prefix/bin/quorix" ;;
  esac
  echo "start.sh: to remove it: xargs -d '\\n' rm -f < $installed"
  exit 0
fi
exec "$build_dir/quorix" --menu data/MENU.DAT "$@"
