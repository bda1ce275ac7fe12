#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions a frame costs the suite's process, counted by callgrind (a
# count does not change with the machine's load, unlike a time): each case of
# build/bench/sdl_bench on a private 1920 x 1080 Xvfb, the instructions of
# every call of the window's showFrame summed (what SDL and Xlib do in it
# included) and divided by the calls.
#   bench/frame_instructions.sh [BUILD_DIR]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
for tool in valgrind callgrind_annotate xvfb-run; do
  command -v "$tool" >/dev/null || { echo "frame_instructions: $tool is not installed" >&2; exit 2; }
done
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for case in handMoved/0 handMoved/1 wholeNewScreen/0 wholeNewScreen/1; do
  xvfb-run -a -s "-screen 0 1920x1080x24" valgrind --tool=callgrind --callgrind-out-file="$out" \
    --toggle-collect='*SdlPlatform::showFrame*' "$build/bench/sdl_bench" --benchmark_filter="^$case/" \
    --benchmark_min_time=0.2 >/dev/null 2>&1
  # Calls of showFrame and their inclusive cost, from the callers' records.
  id=$(grep -o "^c\?fn=([0-9]*) suite::(anonymous namespace)::SdlPlatform::showFrame" "$out" | head -n 1 |
       grep -o "([0-9]*)")
  awk -v id="$id" -v name="$case" '
    /^cfn=/ { called = index($0, "cfn=" id) == 1; next }
    /^calls=/ && called { split($0, c, /[= ]/); calls += c[2]; getline; split($0, i, " "); ir += i[2]; called = 0 }
    END { printf "%-18s %12.0f instructions a frame (%d frames)\n", name, ir / calls, calls }' "$out"
done
