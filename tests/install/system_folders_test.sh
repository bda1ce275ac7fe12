#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The order in which an installed quorix looks for MENU.DAT in the system's
# own folders, with XDG_DATA_DIRS unset (its defaults): the user's own copy,
# then the administrator's /etc/arithmetic-suite, then /usr/local/share and
# /usr/share, and the shipped copy last. The real /etc, /usr/local/share and
# /usr/share are used, each with a scratch layer over it in a mount namespace
# of this test's own (unshare), so nothing of this machine is changed.
#   system_folders_test.sh BUILD_DIR
# Exit status 77 (a skip) where no mount namespace can be had.
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "system folders test: $*" >&2; exit 1; }
said_by_script="$(dirname "$0")/said_by.sh"

namespace="unshare --mount"
[ "$(id -u)" -eq 0 ] || namespace="unshare --user --map-root-user --mount"
if ! $namespace sh -c "mount -t tmpfs tmpfs '$work'" 2>"$work/why"; then
  echo "SKIP: no mount namespace for a scratch /etc here ($namespace: $(cat "$work/why"))"
  exit 77
fi

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install failed"; }
mkdir -p "$work/layers" "$work/home/.local/share/arithmetic-suite" "$work/empty"

# Inside the namespace: a scratch layer over each system folder, a copy in
# each of the five places that says which one it is when read (a count that
# is not a number: the message names the folder), then quorix once per place,
# each time with the copy just read set aside.
cat >"$work/inside.sh" <<'INSIDE'
set -eu
work=$1
. "$2"
mount -t tmpfs tmpfs "$work/layers"
for system in /etc /usr/local/share /usr/share; do
  layer="$work/layers/$(echo "$system" | tr / _)"
  mkdir -p "$layer/upper" "$layer/work"
  mount -t overlay overlay -o "lowerdir=$system,upperdir=$layer/upper,workdir=$layer/work" "$system"
done
for folder in "$work/home/.local/share/arithmetic-suite" /etc/arithmetic-suite /usr/local/share/arithmetic-suite \
  /usr/share/arithmetic-suite; do
  mkdir -p "$folder"
  printf 'Our lessons\r\n1.0\r\nlots\r\n' >"$folder/MENU.DAT"
done
for folder in "$work/home/.local/share/arithmetic-suite" /etc/arithmetic-suite /usr/local/share/arithmetic-suite \
  /usr/share/arithmetic-suite shipped; do
  seconds=60
  [ "$folder" != shipped ] || seconds=3
  (cd "$work/empty" && said_by "$seconds" "$work/said" env -u XDG_DATA_DIRS -u XDG_DATA_HOME HOME="$work/home" \
    XDG_CONFIG_HOME="$work/home/config" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$work/prefix/bin/quorix")
  tr '\n' ' ' <"$work/said" >"$work/said.$(echo "$folder" | tr / _)"
  [ "$folder" = shipped ] || mv "$folder/MENU.DAT" "$folder/MENU.DAT.aside"
done
INSIDE
$namespace sh "$work/inside.sh" "$work" "$said_by_script" || fail "the scratch layers could not be made"

for folder in "$work/home/.local/share/arithmetic-suite" /etc/arithmetic-suite /usr/local/share/arithmetic-suite \
  /usr/share/arithmetic-suite; do
  said=$(cat "$work/said.$(echo "$folder" | tr / _)")
  case "$said" in "quorix: The menu file MENU.DAT in the folder $folder should give the number of lessons"*) ;;
    *) fail "with copies from $folder on, quorix did not read $folder/MENU.DAT: $said" ;; esac
done
said=$(cat "$work/said.shipped")
[ -z "$said" ] || fail "with no other copy, quorix did not start with the shipped MENU.DAT: $said"
[ ! -e /etc/arithmetic-suite/MENU.DAT.aside ] || fail "the scratch layer over /etc leaked onto this machine"
echo "system folders test: the user's copy, /etc, /usr/local/share, /usr/share, then the shipped copy"
