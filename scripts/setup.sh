#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs everything the tests, benchmarks and package checks need when it
# is missing, then configures and builds the whole suite in build/ with
# warnings as errors, as the project's own builds are.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/install_packages.sh
# Each test that needs a tool finds it here, so that none is skipped on a fresh
# machine: Xvfb, xdotool, xprop (x11-utils) and xwd (x11-apps) for the real
# windows, xdg-utils and xfonts-base for the results page's failure box,
# weston for Wayland, PulseAudio to hear the notes, sqlite3 to read the record
# back, PostgreSQL for the class hub's store on its second engine, gettext to
# hold the translations' template to the sources, openssl to make the class
# hub's certificates.
install_packages "${run_packages[@]}" libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils x11-apps \
  xdg-utils xfonts-base \
  weston libdecor-0-plugin-1-cairo pulseaudio pulseaudio-utils \
  clang libclang-rt-14-dev "$clang_format_package" "$clang_tidy_package" "${package_packages[@]}" sqlite3 \
  postgresql-15 gettext openssl

build_dir=${BUILD_DIR:-build}
cmake --preset dev -B "$build_dir" >/dev/null
cmake --build "$build_dir"
