#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the screens of each language shown in README.md, from a built tree:
#   tests/catalogue/docs_shots.sh [BUILD_DIR]
# The same four walks in every language: TAMBEL's title, the second page of
# PIVOLEN's instructions, the report of a game of PIVOLEN and the menu. The
# facts follow from the clock (noon), so the report's walk carries the answers.
set -e
sim="${1:-build}/suite-sim"
out="$(dirname "$0")/../../docs"
data="$(dirname "$0")/../../data"

shots() {
  language=$1 child=$2
  "$sim" tambel --language "$language" --png "$out/language-$language-title.png"
  "$sim" pivolen --language "$language" --keys 'y ' --png "$out/language-$language-instructions.png"
  "$sim" pivolen --language "$language" --keys "n$child{enter}Lee{enter}3310 5 12 " \
    --png "$out/language-$language-report.png"
  "$sim" quorix --language "$language" --dir "$data" --png "$out/language-$language-menu.png"
}

shots en Anne
shots de Jörg
shots fr Zoé
shots es Iñigo
