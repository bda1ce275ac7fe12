#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Release check: random keys at every program in the sanitizer build, 10 million
# keys in all (scripts/soak.sh [KEYS_PER_PROGRAM], default 2000000), and a long
# fuzzing run of the menu file reader.
set -euo pipefail
cd "$(dirname "$0")/.."
keys=${1:-2000000}
build_dir=${SANITIZE_BUILD_DIR:-build-asan}
cmake --preset asan -B "$build_dir" >/dev/null
cmake --build "$build_dir" --target random_keys
"$build_dir/tests/stress/random_keys" "$keys" "${SOAK_SEED:-$RANDOM}"
scripts/fuzz.sh "${FUZZ_SECONDS:-1800}"
