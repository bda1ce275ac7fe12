#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The committed template of the translations is the one the sources make: a
# text changed without scripts/update_pot.sh run after it would reach no
# translator.
#   pot_is_current.sh SOURCE_DIR
set -eu
cd "$1"
if ! command -v xgettext >/dev/null || ! command -v po4a-updatepo >/dev/null; then
  echo "SKIP: xgettext or po4a-updatepo is not installed (Debian's packages gettext and po4a; scripts/setup.sh installs them)"
  exit 77
fi
made=$(mktemp)
trap 'rm -f "$made"' EXIT
scripts/update_pot.sh "$made" 2>/dev/null
if ! diff -u po/arithmetic-suite.pot "$made"; then
  echo "po/arithmetic-suite.pot is not what the sources make: run scripts/update_pot.sh and commit it" >&2
  exit 1
fi
echo "po/arithmetic-suite.pot holds every text of the sources"
