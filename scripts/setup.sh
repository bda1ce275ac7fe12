#!/usr/bin/env bash
# Installs what the suite needs on a Debian machine when it is missing, then
# configures and builds it in build/. Works as root, or as a user with sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build pkg-config libsdl2-dev libfreetype-dev fonts-pc
          libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils
          clang libclang-rt-14-dev)
scripts/install_packages.sh "${packages[@]}"

build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir"
