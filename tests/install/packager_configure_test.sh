#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A packager leaves the optional packages out as Debian's tools do
# (-DCMAKE_DISABLE_FIND_PACKAGE_<name>=ON): the configure goes on, without the
# tests and benchmarks; asked for by name (ON), they stop it with a reason.
#   packager_configure_test.sh SOURCE_DIR GENERATOR
set -eu
source=$1
generator=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "packager's configure: $*" >&2; exit 1; }
left_out="-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"

# shellcheck disable=SC2086
cmake -S "$source" -B "$work/auto" -G "$generator" $left_out >"$work/auto.log" 2>&1 ||
  { cat "$work/auto.log"; fail "the configure stopped with GoogleTest and Google Benchmark left out"; }
for part in tests bench; do
  [ ! -e "$work/auto/$part" ] || fail "$part/ is configured though its package was left out"
done
grep -q "GoogleTest not found: the tests are not built" "$work/auto.log" || fail "no word that the tests are left out"

for option in SUITE_TESTS SUITE_BENCH; do
  # shellcheck disable=SC2086
  if cmake -S "$source" -B "$work/$option" -G "$generator" $left_out "-D$option=ON" >"$work/on.log" 2>&1; then
    fail "-D$option=ON configured without its package"
  fi
done
echo "packager's configure: goes on without the optional packages, stops when they are asked for"
