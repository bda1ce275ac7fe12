#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Holds the suite's JavaScript (the page's scripts and the results page, the
# build's, the tests' and the benchmarks' scripts) to eslint.config.mjs, with
# the ESLint of package-lock.json, which it installs when it is missing.
#   scripts/lint_js.sh          checks, and fails on any finding
#   scripts/lint_js.sh --fix    formats the files in place first
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "" | --fix) ;;
  *) echo "usage: scripts/lint_js.sh [--fix]" >&2; exit 2 ;;
esac

if ! command -v npm >/dev/null; then
  . scripts/install_packages.sh
  install_packages npm
fi
# Installed again whenever the lockfile changed since the last install.
if [ ! -x node_modules/.bin/eslint ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
node_modules/.bin/eslint --max-warnings 0 ${1:+"$1"} .
echo "lint: the JavaScript follows eslint.config.mjs"
