#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the menu file reader with libFuzzer: scripts/fuzz.sh [SECONDS] (default 600).
# The test command runs it for a short while; release checks run it longer.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
cmake --preset fuzz -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target menu_file_fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp tests/fuzz/menu_corpus/* "$work"/
# Bounded in time, input size and memory; any crash, hang or leak fails the run.
"$build_dir/tests/fuzz/menu_file_fuzz" "$work" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=512 \
  -timeout=5 -print_final_stats=1 2>&1 | tail -n 12
echo "fuzz: menu file reader ran ${seconds} s without a fault"
