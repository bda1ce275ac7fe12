#!/usr/bin/env bash
# Holds every tracked C++ file to .clang-format, with the clang-format that
# scripts/setup.sh installs (another version formats a few lines otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/install_packages.sh
install_packages "$clang_format_package"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 "$clang_format_package" --dry-run --Werror
echo "format: every tracked C++ file follows .clang-format"
