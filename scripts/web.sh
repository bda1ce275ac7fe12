#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the suite as one web page in build-web/web/ (the folder to copy to a
# web server: index.html, suite.js, suite.wasm, MENU.DAT, the key pad, the
# service worker, the manifest and the icons) and serves it on
# http://127.0.0.1:8000/. With --no-serve it only builds. Installs what it needs
# on a Debian machine when it is missing (as root, or through sudo).
# SUITE_WEB_CHECKS=ON builds the browser tests' page instead, in
# build-web-checked/web/: Emscripten's assertions and SAFE_HEAP on.
set -euo pipefail
cd "$(dirname "$0")/.."

serve=1
case "${1:-}" in
  "") ;;
  --no-serve) serve=0 ;;
  *) echo "usage: scripts/web.sh [--no-serve]" >&2; exit 2 ;;
esac

# Emscripten for the page; what the programs' own build needs for the
# generators, which run on this machine while the page is built.
. scripts/install_packages.sh
install_packages "${run_packages[@]}" emscripten

# Emscripten's scripts need Debian's acorn, which a node from elsewhere does not look for.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

host=${HOST_BUILD_DIR:-build-web-host}
[ -f "$host/CMakeCache.txt" ] || cmake --preset web-host -B "$host" >/dev/null
cmake --build "$host" --target font-gen image-gen icon-gen page-facts-gen catalogue-gen

preset=web
[ "${SUITE_WEB_CHECKS:-OFF}" = ON ] && preset=web-checked
web=${WEB_BUILD_DIR:-build-$preset}
# SUITE_WERROR=ON (the test command's) makes warnings errors, as in the project's other builds.
cmake --preset "$preset" -B "$web" -DSUITE_HOST_BUILD_DIR="$(realpath "$host")" -DSUITE_WERROR="${SUITE_WERROR:-OFF}" \
  >/dev/null
cmake --build "$web"
if [ "$preset" = web ]; then
  echo "The page is in $web/web/: copy that folder to a web server, and edit its MENU.DAT there."
else
  echo "The browser tests' page, with Emscripten's checks, is in $web/web/."
fi

if ((serve)); then
  exec node scripts/web_server.mjs "$web/web" "${PORT:-8000}"
fi
