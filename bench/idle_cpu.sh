#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How much of one core a program uses while it waits for a key in the real
# window: starts a private Xvfb, runs the program there and reads its CPU
# time (all threads, audio included) from /proc over ten seconds.
#   bench/idle_cpu.sh [BUILD_DIR [PROGRAM]]      (default: build idle_wait)
# PROGRAM is idle_wait (a test card waiting for keys) or one of the suite's
# programs, e.g. quorix, started from data/ and waiting at its first screen.
# SDL_AUDIODRIVER and SDL_RENDER_DRIVER are passed through, e.g. SDL_AUDIODRIVER=dummy;
# MEASURE_SECONDS sets the time measured (default 10).
# KEYS, xdotool key names, are typed once the program is up and before the
# measuring starts: the CPU of what they set going, e.g. PIVOLEN's demonstration:
#   KEYS="n A Return S Return 1 5" SDL_AUDIODRIVER=dummy bench/idle_cpu.sh build pivolen
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
name=${2:-idle_wait}
seconds=${MEASURE_SECONDS:-10}
case $name in
  idle_wait) program=$build/bench/idle_wait; arguments=($((seconds + 4))); directory=. ;;
  quorix | pivolen | pivosta | tambel | tamsik)
    program=$build/$name; arguments=(); directory=$(dirname "$0")/../data ;;
  *) echo "idle_cpu: unknown program $name" >&2; exit 2 ;;
esac
[ -x "$program" ] || { echo "idle_cpu: $program is not built" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "idle_cpu: Xvfb is not installed" >&2; exit 2; }

ready=$(mktemp)
said=$(mktemp)
xvfb=
waiter=
cleanup() {
  # The program first, so that it does not see its display go away.
  [ -n "$waiter" ] && kill "$waiter" 2>/dev/null && wait "$waiter" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -f "$ready" "$said"
}
trap cleanup EXIT

# Xvfb writes its display number once it accepts clients, and exits at once
# when the display is taken.
display=
for n in $(seq 91 99); do
  : >"$ready"
  Xvfb ":$n" -nolisten tcp -screen 0 1280x1024x24 -displayfd 3 3>"$ready" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do
    [ -s "$ready" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  if [ -s "$ready" ]; then display=":$n"; break; fi
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=
done
[ -n "$display" ] || { echo "idle_cpu: no Xvfb display could be started on :91 to :99" >&2; exit 1; }

# Nanoseconds on a CPU of all the process's threads (clock ticks of 10 ms would
# blur figures of a tenth of a percent); a thread that ends in between is lost.
cpuNanoseconds() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f", sum }'; }

(cd "$directory" && DISPLAY=$display exec "$program" "${arguments[@]}" 2>"$said") &
waiter=$!
sleep 2  # past start-up: only the waiting counts
if [ -n "${KEYS:-}" ]; then
  window=$(DISPLAY=$display xdotool search --onlyvisible --pid "$waiter" | head -n 1)
  DISPLAY=$display xdotool windowfocus --sync "$window" key --delay 40 $KEYS
  sleep 0.5
fi
before=$(cpuNanoseconds "$waiter")
start=$(date +%s.%N)
sleep "$seconds"
after=$(cpuNanoseconds "$waiter")
end=$(date +%s.%N)
[ -n "${SHOT:-}" ] && DISPLAY=$display import -window root "$SHOT"
kill -0 "$waiter" 2>/dev/null || { echo "idle_cpu: $name ended while it was measured:" >&2; cat "$said" >&2; exit 1; }
if [ "$name" = idle_wait ]; then wait "$waiter"; waiter=; fi

what="while waiting for a key"
[ -n "${KEYS:-}" ] && what="after the keys $KEYS"
awk -v name="$name" -v what="$what" -v ns=$((after - before)) -v start="$start" -v end="$end" 'BEGIN {
  printf "%s used %.2f%% of one core %s (%.3f s of CPU in %.1f s)\n", name,
         100 * ns / 1e9 / (end - start), what, ns / 1e9, end - start }'
