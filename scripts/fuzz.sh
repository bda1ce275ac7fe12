#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the menu file reader and the reader of a game's JSON (what a class
# hub receives) with libFuzzer, each for SECONDS: scripts/fuzz.sh [SECONDS]
# (default 600). The test command runs them for a short while; release checks
# run them longer.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
cmake --preset fuzz -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target menu_file_fuzz game_json_fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Bounded in time, input size and memory; any crash, hang or leak fails the run.
# Both at once, each on a processor of its own, so the step takes the
# seconds given, not twice them; each one's lines are shown after it ends.
fuzz() {
  local target=$1 corpus=$2
  mkdir "$work/$target"
  cp "$corpus"/* "$work/$target"/
  "$build_dir/tests/fuzz/$target" "$work/$target" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=512 \
    -timeout=5 -print_final_stats=1 >"$work/$target.log" 2>&1
}
fuzz menu_file_fuzz tests/fuzz/menu_corpus &
menu=$!
fuzz game_json_fuzz tests/fuzz/game_json_corpus &
game=$!
faults=0
for run in "$menu:menu_file_fuzz:menu file reader" "$game:game_json_fuzz:game JSON reader"; do
  IFS=: read -r pid target what <<<"$run"
  if wait "$pid"; then
    tail -n 12 "$work/$target.log"
    echo "fuzz: $what ran ${seconds} s without a fault"
  else
    tail -n 60 "$work/$target.log"
    echo "fuzz: $what found a fault (above)" >&2
    faults=1
  fi
done
exit "$faults"
