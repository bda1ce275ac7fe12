#!/usr/bin/env bash
# Installs everything the tests, benchmarks and package checks need when it
# is missing, then configures and builds the whole suite in build/ with
# warnings as errors, as the project's own builds are.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/install_packages.sh
install_packages "${run_packages[@]}" libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils \
  pulseaudio pulseaudio-utils clang libclang-rt-14-dev dpkg-dev file lintian appstream desktop-file-utils man-db

build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_WERROR=ON -DSUITE_TESTS=ON \
  -DSUITE_BENCH=ON >/dev/null
cmake --build "$build_dir"
