#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built tree into ~/.local as a parent would (cmake --install
# BUILD --prefix ~/.local, with HOME a fresh folder) and checks that every file
# went under the prefix, that the parent's own MENU.DAT there is left as it
# was, that the desktop entry's command is the quorix installed there and runs,
# and that the installed quorix, started in an empty folder, reads the
# parent's own MENU.DAT ahead of the shipped one (and, once both are gone,
# names the folders it looked in).
#   install_test.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home="$work/home with a space"
prefix="$home/.local"
own="$prefix/share/arithmetic-suite"
fail() { echo "install test: $*" >&2; exit 1; }
. "$(dirname "$0")/said_by.sh"

# The parent's own menu, recognisably wrong, so that a message tells which file was read.
mkdir -p "$own"
printf 'My lessons\r\n1.0\r\nlots\r\n' >"$own/MENU.DAT"
cp "$own/MENU.DAT" "$work/own.dat"
for round in first second; do
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
    { cat "$work/install.log"; fail "cmake --install failed"; }
  cmp -s "$own/MENU.DAT" "$work/own.dat" || fail "the $round install changed the parent's own $own/MENU.DAT"
done

# Every file the install wrote is under the prefix.
outside=$(grep -v "^$prefix/" "$build/install_manifest.txt" || true)
[ -z "$outside" ] || fail "installed outside the prefix: $outside"
[ ! -e "$own/results.html" ] || fail "a shipped file was installed beside the parent's own ones"
for file in bin/arithmetic-suite share/arithmetic-suite/shipped/MENU.DAT share/arithmetic-suite/shipped/results.html \
  share/applications/invalid.arithmetic_suite.quorix.desktop share/metainfo/invalid.arithmetic_suite.quorix.metainfo.xml \
  share/man/man6/quorix.6.gz share/man/man6/pivolen.6.gz share/man/man6/arithmetic-suite.6.gz \
  share/doc/arithmetic-suite/LICENSE share/doc/arithmetic-suite/README.md \
  share/icons/hicolor/32x32/apps/arithmetic-suite.png share/icons/hicolor/256x256/apps/arithmetic-suite.png; do
  [ -e "$prefix/$file" ] || fail "$file is not installed under the prefix"
done

# The programs are one executable under five names.
for program in quorix pivolen pivosta tambel tamsik; do
  [ "$(readlink "$prefix/bin/$program")" = arithmetic-suite ] || fail "bin/$program is not a link to arithmetic-suite"
done

# The desktop entry starts the quorix of this prefix (quoted: the path has a blank).
desktop="$prefix/share/applications/invalid.arithmetic_suite.quorix.desktop"
exec_line=$(sed -n '1,/^\[Desktop Action/s/^Exec=//p' "$desktop")
[ "$exec_line" = "\"$prefix/bin/quorix\"" ] || fail "the desktop entry runs $exec_line"
# Its action "Results" opens the record's page, with the same quorix.
results_line=$(sed -n '/^\[Desktop Action results\]/,$s/^Exec=//p' "$desktop")
[ "$results_line" = "\"$prefix/bin/quorix\" --show-results" ] || fail "the action Results runs $results_line"
"$prefix/bin/quorix" --version >/dev/null || fail "the desktop entry's command does not run"
grep -qx 'Icon=arithmetic-suite' "$desktop" || fail "the desktop entry names no icon"

# The installed quorix in an empty folder, with no display needed: SDL's
# offscreen driver asked for by name, and nothing installed elsewhere seen
# (XDG_DATA_DIRS as given, or a folder that is not there). A relative
# XDG_DATA_HOME means the default, ~/.local/share.
#   run_quorix SECONDS [XDG_DATA_DIRS]     (SECONDS: as said_by)
run_quorix() {
  mkdir -p "$work/empty"
  (cd "$work/empty" && said_by "$1" "$work/said" env HOME="$home" XDG_DATA_HOME=relative \
    XDG_CONFIG_HOME="$home/config" XDG_DATA_DIRS="${2:-$work/none}" SDL_VIDEODRIVER=offscreen \
    SDL_AUDIODRIVER=dummy "$prefix/bin/quorix")
}
said() { tr '\n' ' ' <"$work/said"; }
# Every line for the adult begins with the program's name.
said_by_quorix() { ! grep -qv '^quorix: ' "$work/said" || fail "a line does not begin with quorix's name: $(said)"; }

# A parent's own MENU.DAT in their data folder wins over the shipped one.
run_quorix 60
case "$(said)" in *"in the folder $own should give the number of lessons"*'"lots"'*) ;;
  *) fail "the parent's MENU.DAT was not the one read: $(said)" ;; esac
said_by_quorix
rm "$own/MENU.DAT"

# Then the shipped copy: the menu shows and waits for a key, saying nothing.
run_quorix 3
[ ! -s "$work/said" ] || fail "the installed quorix did not start with its shipped MENU.DAT: $(said)"

rm "$prefix/share/arithmetic-suite/shipped/MENU.DAT"
# A data folder that cannot be opened (a loop of links) is passed over for a good one after it.
ln -s loop-b "$work/loop-a"
ln -s loop-a "$work/loop-b"
mkdir -p "$work/ok/arithmetic-suite"
printf 'Suite\r\n1.0\r\n1\r\nAddition Facts,pivolen\r\n' >"$work/ok/arithmetic-suite/MENU.DAT"
run_quorix 3 "$work/loop-a:$work/ok"
[ ! -s "$work/said" ] || fail "a folder that cannot be opened stopped the search: $(said)"

# None at all: the message names, in order, every folder looked in and no
# other, and says how to have the suite's own copy back.
run_quorix 60 "$work/loop-a:$work/none"
said_by_quorix
expected="quorix: The menu file MENU.DAT is missing in the folders $work/empty, $own and $own/shipped. Install the \
suite again, which brings back its own copy, or put a MENU.DAT of your own in one of them, and start again. "
[ "$(said)" = "$expected" ] || fail "with no MENU.DAT quorix says: $(said)"
echo "install test: everything under $prefix"
