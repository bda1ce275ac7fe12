#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The layering check on small trees: one include added to a tree with a header
# in every room, the check's verdict held to the expected one; then the real
# tree, which must pass.
#   check_layers_test.sh CHECK_SCRIPT SOURCE_DIR
set -eu
check=$(realpath "$1")
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

base="$work/base"
for header in base/outcome.h record/kept_game.h menu_file/menu_file.h platform/platform.h platform/sdl/sdl_platform.h \
  platform/web/web_platform.h platform/headless/headless_platform.h console/console.h images/catalogue.h \
  shell/shell.h lessons/random_fraction.h lessons/long/long.h lessons/facts/facts.h menu/quorix.h \
  programs/suite.h hub/hub.h sync/outbox.h record/record_file.h tools/sim.h tests/helper.h bench/timing.h; do
  mkdir -p "$base/$(dirname "$header")"
  : >"$base/$header"
done

mismatches=0
number=0
# expected verdict | the file that includes | its include line
while IFS='|' read -r expected file include; do
  [ -n "$expected" ] || continue
  number=$((number + 1))
  tree="$work/case$number"
  cp -R "$base" "$tree"
  mkdir -p "$tree/$(dirname "$file")"
  printf '%s\n' "$include" >"$tree/$file"
  if sh "$check" "$tree" >"$work/output" 2>&1; then verdict=pass; else verdict=fail; fi
  [ -z "${LAYERS_TEST_VERBOSE:-}" ] || sed "s|^|  $file: |" "$work/output"
  if [ "$verdict" != "$expected" ]; then
    echo "layers test: $file with '$include' should $expected the check, but it did $verdict:"
    sed 's/^/  /' "$work/output"
    mismatches=$((mismatches + 1))
  fi
done <<'CASES'
fail|console/text.cpp|#include "../shell/shell.h"
fail|console/deeper/text.h|#include "../../shell/shell.h"
fail|console/text.cpp|#include <shell/shell.h>
fail|console/text.cpp|#include "platform/sdl/sdl_platform.h"
fail|platform/key.cpp|#include "platform/sdl/sdl_platform.h"
fail|platform/key.cpp|#include "sdl/sdl_platform.h"
fail|platform/sdl/keys.cpp|#include "platform/web/web_platform.h"
fail|platform/headless/script.cpp|#include "../sdl/sdl_platform.h"
fail|platform/web/keys.cpp|#include <platform/headless/headless_platform.h>
fail|record/record_file.cpp|#include "platform/web/web_platform.h"
fail|record/record_file.cpp|#include "../platform/platform.h"
fail|menu_file/menu_file.cpp|#include "console/console.h"
fail|base/outcome.h|#include "record/kept_game.h"
fail|base/outcome.h|#include "../menu_file/menu_file.h"
fail|hub/server.cpp|#include "console/console.h"
fail|hub/server.cpp|#include "platform/platform.h"
fail|programs/main.cpp|#include "hub/hub.h"
fail|lessons/long/step.cpp|#include "lessons/facts/facts.h"
fail|lessons/long/step.cpp|#include "../facts/facts.h"
fail|menu/screen.cpp|#include "lessons/long/long.h"
fail|programs/main.cpp|#include "tools/sim.h"
fail|shell/flow.cpp|#include <tests/helper.h>
fail|record/record_file.cpp|#include "../bench/timing.h"
fail|console/text.cpp|#include "../../outside.h"
fail|console/text.cpp|#  include <SDL.h>
fail|console/text.cpp|#include <X11/Xlib.h>
fail|platform/web/keys.cpp|#include <X11/Xlib.h>
fail|platform/text_file.cpp|#include <sqlite3.h>
fail|programs/main.cpp|#include <sqlite3.h>
fail|platform/sdl/keys.cpp|#include <emscripten.h>
fail|programs/web_main.cpp|#include <emscripten/html5.h>
fail|record/record_file.cpp|#include <libpq-fe.h>
fail|platform/key.cpp|#include <postgresql/libpq-fe.h>
fail|record/record_file.cpp|#include <boost/beast/http.hpp>
fail|sync/outbox.cpp|#include <sodium.h>
fail|sync/outbox.cpp|#include "platform/platform.h"
fail|record/record_file.cpp|#include "sync/outbox.h"
fail|hub/server.cpp|#include "sync/outbox.h"
pass|console/text.cpp|#include "../platform/platform.h"
pass|console/text.cpp|#include <platform/platform.h>
pass|console/text.cpp|#include <string>
pass|shell/flow.cpp|#include "record/kept_game.h"
pass|lessons/long/step.cpp|#include "lessons/random_fraction.h"
pass|lessons/long/step.cpp|#include "../random_fraction.h"
pass|programs/main.cpp|#include "platform/sdl/sdl_platform.h"
pass|programs/web_main.cpp|#include "platform/web/web_platform.h"
pass|platform/sdl/keys.cpp|#include "platform/platform.h"
pass|platform/headless/script.cpp|#include "record/kept_game.h"
pass|platform/sdl/keys.cpp|#include <SDL.h>
pass|platform/sdl/desktop.cpp|#include <X11/Xlib.h>
pass|platform/web/keys.cpp|#include <emscripten.h>
pass|record/record_file.cpp|#include <sqlite3.h>
pass|hub/server.cpp|#include <sqlite3.h>
pass|hub/server.cpp|#include <libpq-fe.h>
pass|hub/server.cpp|#include "record/kept_game.h"
pass|hub/server.cpp|#include "../menu_file/menu_file.h"
pass|hub/server.cpp|#include "base/outcome.h"
pass|hub/server.cpp|#include <boost/beast/http.hpp>
pass|hub/server.cpp|#include <sodium.h>
pass|sync/outbox.cpp|#include <openssl/ssl.h>
pass|sync/outbox.cpp|#include "record/record_file.h"
pass|platform/sdl/sdl_platform.cpp|#include "sync/outbox.h"
pass|menu_file/menu_file.cpp|#include "base/outcome.h"
pass|platform/sdl/keys.cpp|#include "../../base/outcome.h"
pass|tests/window_test.cpp|#include "programs/suite.h"
pass|tests/window_test.cpp|#include <X11/Xlib.h>
pass|tools/sim.cpp|#include "platform/headless/headless_platform.h"
CASES

sh "$check" "$source_dir" || mismatches=$((mismatches + 1))
if [ "$mismatches" -gt 0 ]; then
  echo "layers test: $mismatches verdict(s) wrong"
  exit 1
fi
echo "layers test: every small tree judged as expected, and the source tree passes"
