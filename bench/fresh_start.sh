#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Time from a fresh clone to QUORIX's first window with the light start
# command: clones the repository's committed HEAD into a new folder, runs
# scripts/start.sh there on a private Xvfb and waits for the window.
#   bench/fresh_start.sh [RUNS]      (default 1)
# The Debian packages are assumed installed (start.sh then installs nothing);
# the time is the build of the suite and the start. Each run says the
# machine's load as it began: the build is most of the time, and other work on
# the machine slows it as much as its own speed does.
set -euo pipefail
source=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-1}
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "fresh_start: needs Xvfb and xdotool" >&2; exit 2; }

work=$(mktemp -d)
exec 9>"$work/display"
Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null &
xvfb=$!
suite=
cleanup() {
  [ -n "$suite" ] && kill "$suite" 2>/dev/null && wait "$suite" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy

for run in $(seq "$runs"); do
  clone="$work/clone-$run"
  load=$(cut -d' ' -f1 /proc/loadavg)
  start=$(date +%s.%N)
  git clone -q "$source" "$clone"
  "$clone/scripts/start.sh" >"$work/start.log" 2>&1 &
  suite=$!
  xdotool search --sync --onlyvisible --pid "$suite" >/dev/null
  end=$(date +%s.%N)
  echo "run $run: fresh clone to the first window in $(awk "BEGIN { printf \"%.1f\", $end - $start }") s ($(grep -c '^\[' "$work/start.log" || true) build steps; $(nproc) cores, load average $load at the start)"
  kill "$suite"
  wait "$suite" 2>/dev/null || true
  suite=
done
