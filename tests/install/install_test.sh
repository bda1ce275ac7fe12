#!/bin/sh
# Installs the built tree into a fresh prefix as a normal user would
# (cmake --install BUILD --prefix DIR) and checks that every file went under
# DIR, that the desktop entry's command is the quorix installed there and runs,
# and that the installed quorix, started in an empty folder, finds the
# installed MENU.DAT, or a parent's own ahead of it (and, once both are gone,
# names the folders that could hold one).
#   install_test.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix with a space"
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install failed"; }

# Every file the install wrote is under the prefix.
outside=$(grep -v "^$prefix/" "$build/install_manifest.txt" || true)
[ -z "$outside" ] || fail "installed outside the prefix: $outside"
for file in bin/arithmetic-suite share/arithmetic-suite/MENU.DAT share/arithmetic-suite/results.html \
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
# (XDG_DATA_DIRS as given, or a folder that is not there).
run_quorix() {
  mkdir -p "$work/empty"
  (cd "$work/empty" && HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
    XDG_DATA_DIRS="${1:-$work/none}" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 3 \
    "$prefix/bin/quorix" 2>"$work/said" || true)
}
said() { tr '\n' ' ' <"$work/said"; }
run_quorix
# It shows the menu and waits for a key, saying nothing.
[ ! -s "$work/said" ] || fail "the installed quorix did not start with its MENU.DAT: $(cat "$work/said")"

# A parent's own MENU.DAT in their data folder wins over the installed one
# (this one is recognisably wrong, so the message tells which file was read).
mkdir -p "$work/home/data/arithmetic-suite"
printf 'My lessons\r\n1.0\r\nlots\r\n' >"$work/home/data/arithmetic-suite/MENU.DAT"
run_quorix
case "$(said)" in *"in the folder $work/home/data/arithmetic-suite should give the number of lessons"*'"lots"'*) ;;
  *) fail "the parent's MENU.DAT was not the one read: $(said)" ;; esac
rm "$work/home/data/arithmetic-suite/MENU.DAT"

rm "$prefix/share/arithmetic-suite/MENU.DAT"
# A data folder that cannot be opened (a loop of links) is passed over for a good one after it.
ln -s loop-b "$work/loop-a"
ln -s loop-a "$work/loop-b"
mkdir -p "$work/ok/arithmetic-suite"
printf 'Suite\r\n1.0\r\n1\r\nAddition Facts,pivolen\r\n' >"$work/ok/arithmetic-suite/MENU.DAT"
run_quorix "$work/loop-a:$work/ok"
[ ! -s "$work/said" ] || fail "a folder that cannot be opened stopped the search: $(said)"

# None at all: the message names the folders that could hold one, and no
# other, and where the suite's own copy belongs.
run_quorix "$work/loop-a:$work/none"
for folder in "$work/empty," "$work/home/data/arithmetic-suite and" "$prefix/share/arithmetic-suite." \
  "the suite's own, $prefix/share/arithmetic-suite/MENU.DAT,"; do
  case "$(said)" in *"$folder"*) ;; *) fail "the message does not name $folder: $(said)" ;; esac
done
for folder in "$work/none" "$work/loop-a"; do
  case "$(said)" in *"$folder"*) fail "the message names $folder, which cannot hold the file: $(said)" ;; esac
done
echo "install test: everything under $prefix"
