#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Holds every translation to gettext's own checks (msgfmt --check: the
# header, the format of each message, a msgstr that begins or ends with a
# line end where its msgid does), and po/LINGUAS to the files there are.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/install_packages.sh
install_packages gettext
status=0
for language in $(sed 's/#.*//' po/LINGUAS); do
  if [ ! -f "po/$language.po" ]; then
    echo "translations: po/LINGUAS names $language, but po/$language.po is missing" >&2
    status=1
  elif ! msgfmt --check --output-file=/dev/null "po/$language.po"; then
    echo "translations: po/$language.po fails msgfmt --check" >&2
    status=1
  fi
done
for file in po/*.po; do
  language=$(basename "$file" .po)
  sed 's/#.*//' po/LINGUAS | tr -s ' \t' '\n\n' | grep -qx "$language" ||
    { echo "translations: $file is not in po/LINGUAS, so the suite is built without it" >&2; status=1; }
done
((status == 0)) && echo "translations: every po/LANG.po passes msgfmt --check and po/LINGUAS names them all"
exit $status
