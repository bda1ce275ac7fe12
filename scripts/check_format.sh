#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Holds every tracked C++ file to .clang-format, with the clang-format that
# scripts/setup.sh installs (another version formats a few lines otherwise),
# and every source, script and page to naming its licence.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/install_packages.sh
install_packages "$clang_format_package"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 "$clang_format_package" --dry-run --Werror
echo "format: every tracked C++ file follows .clang-format"

# Every source, script, CMake file, page and template names the suite's
# licence in one of its first lines (the second after a #! or <!doctype>).
licence='SPDX-License-Identifier: GPL-3.0-or-later'
unnamed=()
while IFS= read -r -d '' file; do
  head -n 2 "$file" | grep -qF "$licence" || unnamed+=("$file")
done < <(git ls-files -z -- '*.cpp' '*.h' '*.js' '*.mjs' '*.html' '*.css' '*.sh' '*.cmake' '*.in' \
  '*CMakeLists.txt' .clang-format .clang-tidy debian/rules)
if ((${#unnamed[@]})); then
  for file in "${unnamed[@]}"; do echo "format: $file does not name its licence ($licence) in its first lines" >&2; done
  exit 1
fi
echo "format: every source, script and page names its licence ($licence)"
