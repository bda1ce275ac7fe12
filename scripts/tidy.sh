#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Holds the suite's own sources (the programs' rooms and tools/) to
# .clang-tidy, each file as the build compiles it (compile_commands.json of
# BUILD_DIR, build/ by default, which scripts/setup.sh makes), with the
# clang-tidy that scripts/setup.sh installs. Any finding fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/install_packages.sh
install_packages "$clang_tidy_package"

build_dir=${BUILD_DIR:-build}
if [ ! -f "$build_dir/compile_commands.json" ]; then
  echo "tidy: $build_dir/compile_commands.json is missing: build the suite first (scripts/setup.sh)" >&2
  exit 1
fi
rooms='base|record|menu_file|sync|platform|console|images|shell|lessons|menu|programs|hub|tools'
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The GCC build's own warning options mean nothing to clang.
if ! "run-$clang_tidy_package" -p "$build_dir" -j "${TIDY_JOBS:-$(nproc)}" -quiet \
    -extra-arg=-Wno-unknown-warning-option "^$(pwd)/($rooms)/" >"$log" 2>&1; then
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -v -e '^[0-9]* warnings generated\.$' -e "^$clang_tidy_package "
  echo "tidy: clang-tidy found the above (.clang-tidy says how to fix or mark each)" >&2
  exit 1
fi
echo "tidy: $(grep -c "^$clang_tidy_package " "$log") source files follow .clang-tidy"
