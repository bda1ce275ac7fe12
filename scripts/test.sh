#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs every test: the code's format, the translations, lint and layering, the
# unit, scenario, install, real-window and browser tests, a clang++ Release
# build, the Debian package and its checks, the random-key runs and the
# real-window tests again in the sanitizer build, and a short fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check_format.sh
echo "== the translations, by msgfmt --check"
scripts/check_translations.sh
echo "== clang-tidy"
scripts/tidy.sh
echo "== the JavaScript, by ESLint"
scripts/lint_js.sh

# --- the web build, and what its browser tests need (they skip without it) ---
echo "== the web build"
HOST_BUILD_DIR="${BUILD_DIR:-build}" SUITE_WERROR=ON scripts/web.sh --no-serve
echo "== the web build with Emscripten's assertions and SAFE_HEAP, for the browser tests"
HOST_BUILD_DIR="${BUILD_DIR:-build}" SUITE_WERROR=ON SUITE_WEB_CHECKS=ON scripts/web.sh --no-serve
scripts/browser_setup.sh || echo "browser_setup failed: the browser tests will be skipped"

# Many tests wait on a browser, a server or a window more than they compute:
# on a small machine, more of them at once than there are processors.
test_jobs=${TEST_JOBS:-$(($(nproc) < 4 ? 4 : $(nproc)))}
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$test_jobs"

echo "== the suite built by clang++, Release"
clang_dir=${CLANG_BUILD_DIR:-build-clang}
cmake --preset clang-release -B "$clang_dir" >/dev/null
cmake --build "$clang_dir" --target arithmetic-suite

echo "== the Debian package, built by dpkg-buildpackage"
scripts/package.sh

echo "== random keys at every program, and the real-window tests, with AddressSanitizer and UndefinedBehaviorSanitizer"
build_dir=${SANITIZE_BUILD_DIR:-build-asan}
cmake --preset asan -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target random_keys sdl_tests menu_window_tests e2e_tests hub_window_tests
"$build_dir/tests/stress/random_keys" "${RANDOM_KEYS:-200000}"
# Leak checks on, in the tests and in the programs they start (tests/lsan.supp).
ctest --test-dir "$build_dir" -L window --output-on-failure -j "$test_jobs"

echo "== fuzzing the menu file reader"
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
