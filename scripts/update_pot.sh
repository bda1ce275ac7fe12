#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes po/arithmetic-suite.pot, the template of every text the suite shows
# or prints, from the sources: the C++ (tr, trc, trUtf8, trcUtf8 and marked),
# the page's scripts and pages, the desktop entry and the AppStream file.
# Run it after changing a text, and commit the template with the change; a
# test holds the committed one to the sources. Then bring each translation up
# to date: msgmerge --update --backup=none po/LANG.po po/arithmetic-suite.pot
#   scripts/update_pot.sh [OUT.pot]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-po/arithmetic-suite.pot}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Only the files git knows (any file, outside a git checkout), in a fixed
# order, so that the template is the same on every machine.
listed() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -- "$@"
  else
    local pattern
    for pattern in "$@"; do find ${pattern%%/*} -path "$pattern" -type f 2>/dev/null; done
  fi | LC_ALL=C sort -u
}
common=(--from-code=UTF-8 --add-comments=TRANSLATORS: --sort-by-file --package-name=arithmetic-suite
  --msgid-bugs-address=dev@arithmetic-suite.invalid --no-wrap)

listed 'base/*.cpp' 'base/*.h' 'record/*.cpp' 'record/*.h' 'menu_file/*.cpp' 'menu_file/*.h' 'platform/*.cpp' \
  'platform/*.h' 'console/*.cpp' 'console/*.h' 'images/*.cpp' 'images/*.h' 'shell/*.cpp' 'shell/*.h' 'lessons/*.cpp' \
  'lessons/*.h' 'menu/*.cpp' 'menu/*.h' 'programs/*.cpp' 'programs/*.h' 'tools/sim_arguments.cpp' >"$work/cpp"
xgettext "${common[@]}" --language=C++ --keyword= --keyword=tr --keyword=trc:1c,2 --keyword=trUtf8 \
  --keyword=trcUtf8:1c,2 --keyword=marked --keyword=markedc:1c,2 --files-from="$work/cpp" --output="$work/cpp.pot"
parts=("$work/cpp.pot")

# The page's scripts, with the same names for the lookup, and trn for a text
# with a number in it, whose form follows the number.
page_keywords=(--language=JavaScript --keyword= --keyword=tr --keyword=trc:1c,2 --keyword=trn:1,2)
listed 'platform/web/*.js' >"$work/js"
if [ -s "$work/js" ]; then
  xgettext "${common[@]}" "${page_keywords[@]}" --files-from="$work/js" --output="$work/js.pot"
  [ -f "$work/js.pot" ] && parts+=("$work/js.pot")
fi

# The pages' own texts: the inline scripts of index.html and the results page.
for page in $(listed 'platform/web/*.html' 'data/*.html'); do
  name=$work/$(echo "$page" | tr / _)
  # Their scripts read as JavaScript in place, line for line, so that each
  # message keeps its line; an element that loads a script names no text.
  awk '/<script[^>]*>.*<\/script>/ {print ""; next} /<script[^>]*>/ {inside = 1; print ""; next}
    /<\/script>/ {inside = 0; print ""; next} {print inside ? $0 : ""}' "$page" >"$name.js"
  xgettext "${common[@]}" "${page_keywords[@]}" "$name.js" --output="$name.pot"
  if [ -f "$name.pot" ]; then
    sed -i "s|^#: $work/[^:]*:|#: $page:|" "$name.pot"
    parts+=("$name.pot")
  fi
done

# The desktop entry and the AppStream file, each from its template.
xgettext "${common[@]}" --language=Desktop data/desktop/suite.desktop.in --output="$work/desktop.pot"
[ -f "$work/desktop.pot" ] && parts+=("$work/desktop.pot")
xgettext "${common[@]}" --its=/usr/share/gettext/its/metainfo.its data/desktop/suite.metainfo.xml.in \
  --output="$work/metainfo.pot" 2>/dev/null || xgettext "${common[@]}" data/desktop/suite.metainfo.xml.in \
  --output="$work/metainfo.pot"
[ -f "$work/metainfo.pot" ] && parts+=("$work/metainfo.pot")

# The manual page, a paragraph a message (po4a), so that it is translated with
# the rest; its @NAME@ places are the build's, kept as they are.
po4a-updatepo --format man --master data/man/quorix.6.in --master-charset UTF-8 --po "$work/man.pot" \
  --package-name arithmetic-suite --msgid-bugs-address dev@arithmetic-suite.invalid >/dev/null 2>&1 ||
  { echo "update_pot: po4a-updatepo could not read data/man/quorix.6.in (Debian's package po4a)" >&2; exit 1; }
parts+=("$work/man.pot")

# One message a text, with every place it is found in and every comment on
# it (msgcat --use-first would keep the first file's alone, and the page's
# table then lacks a text the C++ shares with it).
xgettext --add-comments --sort-by-file --no-wrap --package-name=arithmetic-suite \
  --msgid-bugs-address=dev@arithmetic-suite.invalid "${parts[@]}" --output="$work/all.pot"
# No date in the template, so that it changes only when a text does.
sed -e '/^"POT-Creation-Date: /d' \
  -e '1s/.*/# The arithmetic suite'"'"'s texts, the template of every po\/LANG.po (scripts\/update_pot.sh writes it)./' \
  -e '2s/.*/# SPDX-License-Identifier: GPL-3.0-or-later/' "$work/all.pot" >"$out"
