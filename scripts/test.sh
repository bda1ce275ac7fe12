#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs every test: the code's format, the translations, lint and layering, the
# unit, scenario, install, real-window and browser tests, a clang++ Release
# build, the Debian package and its checks, the random-key runs and the
# real-window tests again in the sanitizer build, and a short fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each step says when it began, so a slow machine's log shows where the time goes.
step() { echo "== $1 (at $((SECONDS / 60)) min $((SECONDS % 60)) s)"; }
scripts/setup.sh
step "the code's format and licence lines"
scripts/check_format.sh
step "the translations, by msgfmt --check"
scripts/check_translations.sh
step "clang-tidy"
scripts/tidy.sh
step "the JavaScript, by ESLint"
scripts/lint_js.sh

# --- the web build, and what its browser tests need (they skip without it) ---
step "the web build"
HOST_BUILD_DIR="${BUILD_DIR:-build}" SUITE_WERROR=ON scripts/web.sh --no-serve
step "the web build with Emscripten's assertions and SAFE_HEAP, for the browser tests"
HOST_BUILD_DIR="${BUILD_DIR:-build}" SUITE_WERROR=ON SUITE_WEB_CHECKS=ON scripts/web.sh --no-serve
scripts/browser_setup.sh || echo "browser_setup failed: the browser tests will be skipped"

# Many tests wait on a browser, a server or a window more than they compute:
# on a small machine, more of them at once than there are processors.
test_jobs=${TEST_JOBS:-$(($(nproc) < 4 ? 4 : $(nproc)))}
step "every test, by ctest"
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$test_jobs"

step "the suite built by clang++, Release"
clang_dir=${CLANG_BUILD_DIR:-build-clang}
cmake --preset clang-release -B "$clang_dir" >/dev/null
cmake --build "$clang_dir" --target arithmetic-suite

step "the Debian package, built by dpkg-buildpackage"
scripts/package.sh

step "random keys at every program, and the real-window tests, with AddressSanitizer and UndefinedBehaviorSanitizer"
build_dir=${SANITIZE_BUILD_DIR:-build-asan}
cmake --preset asan -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target random_keys sdl_tests menu_window_tests e2e_tests hub_window_tests
"$build_dir/tests/stress/random_keys" "${RANDOM_KEYS:-200000}"
# Leak checks on, in the tests and in the programs they start (tests/lsan.supp).
ctest --test-dir "$build_dir" -L window --output-on-failure -j "$test_jobs"

step "fuzzing the menu file reader and the reader of a game's JSON"
scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
echo "== all passed in $((SECONDS / 60)) min $((SECONDS % 60)) s"
