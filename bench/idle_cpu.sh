#!/usr/bin/env bash
# How much of one core a program uses while it waits for a key in the real
# window: starts a private Xvfb, runs bench/idle_wait there and reads its CPU
# time (all threads, audio included) from /proc over ten seconds.
#   bench/idle_cpu.sh [BUILD_DIR]      (default: build)
# SDL_AUDIODRIVER and SDL_RENDER_DRIVER are passed through, e.g. SDL_AUDIODRIVER=dummy.
set -euo pipefail

build=${1:-build}
program=$build/bench/idle_wait
seconds=10
[ -x "$program" ] || { echo "idle_cpu: $program is not built" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "idle_cpu: Xvfb is not installed" >&2; exit 2; }

ready=$(mktemp)
xvfb=
waiter=
cleanup() {
  [ -n "$waiter" ] && kill "$waiter" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -f "$ready"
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

# utime + stime of the whole process, in clock ticks; the name field may hold blanks, so cut after it.
cpuTicks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

DISPLAY=$display "$program" $((seconds + 4)) &
waiter=$!
sleep 2  # past start-up: only the waiting counts
before=$(cpuTicks "$waiter")
start=$(date +%s.%N)
sleep "$seconds"
after=$(cpuTicks "$waiter")
end=$(date +%s.%N)
wait "$waiter"
waiter=

awk -v ticks=$((after - before)) -v hz="$(getconf CLK_TCK)" -v start="$start" -v end="$end" 'BEGIN {
  printf "idle_wait used %.2f%% of one core while waiting for a key (%.2f s of CPU in %.1f s)\n",
         100 * ticks / hz / (end - start), ticks / hz, end - start }'
