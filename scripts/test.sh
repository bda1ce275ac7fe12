#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit, scenario and real-window tests,
# the random-key runs in the sanitizer build, and a short fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"

echo "== random keys at every program, with AddressSanitizer and UndefinedBehaviorSanitizer"
build_dir=${SANITIZE_BUILD_DIR:-build-asan}
cmake -S . -B "$build_dir" -G Ninja -DSUITE_SANITIZE=ON -DSUITE_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --target random_keys
"$build_dir/tests/stress/random_keys" "${RANDOM_KEYS:-200000}"

echo "== fuzzing the menu file reader"
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
