#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit, scenario, install, real-window
# and browser tests, a clang++ Release build, the Debian package and its checks,
# the random-key runs and the real-window tests again in the sanitizer build,
# and a short fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# --- the web build, and what its browser tests need (they skip without it) ---
echo "== the web build"
HOST_BUILD_DIR="${BUILD_DIR:-build}" SUITE_WERROR=ON scripts/web.sh --no-serve
scripts/browser_setup.sh || echo "browser_setup failed: the browser tests will be skipped"

ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "${TEST_JOBS:-$(nproc)}"

echo "== the five programs built by clang++, Release"
clang_dir=${CLANG_BUILD_DIR:-build-clang}
cmake -S . -B "$clang_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DSUITE_WERROR=ON -DSUITE_TESTS=OFF \
  -DSUITE_BENCH=OFF >/dev/null
cmake --build "$clang_dir" --target quorix pivolen pivosta tambel tamsik

echo "== the Debian package, built as a packager builds it"
scripts/package.sh

echo "== random keys at every program, and the real-window tests, with AddressSanitizer and UndefinedBehaviorSanitizer"
build_dir=${SANITIZE_BUILD_DIR:-build-asan}
cmake -S . -B "$build_dir" -G Ninja -DSUITE_SANITIZE=ON -DSUITE_WERROR=ON -DSUITE_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --target random_keys sdl_tests menu_window_tests e2e_tests
"$build_dir/tests/stress/random_keys" "${RANDOM_KEYS:-200000}"
# Leak checks on, in the tests and in the programs they start (tests/lsan.supp).
ctest --test-dir "$build_dir" -L window --output-on-failure -j "${TEST_JOBS:-$(nproc)}"

echo "== fuzzing the menu file reader"
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
