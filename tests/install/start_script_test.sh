#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/start.sh as a parent meets it: --install puts the suite into
# ~/.local (a HOME of the test's own) with its desktop entry and icon, and
# says where; a user who may not use sudo, with a package missing, is told
# what to ask the administrator for, and nothing is installed.
#   start_script_test.sh SOURCE_DIR BUILD_DIR
set -eu
source=$1
build=$(realpath "$2")
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
fail() { echo "start.sh test: $*" >&2; exit 1; }

mkdir "$work/home"
HOME="$work/home" PATH="/usr/bin:/bin" BUILD_DIR="$build" "$source/scripts/start.sh" --install >"$work/said" 2>&1 ||
  { cat "$work/said"; fail "start.sh --install failed"; }
prefix="$work/home/.local"
"$prefix/bin/quorix" --version >/dev/null || fail "the installed quorix does not run"
desktop=$(ls "$prefix"/share/applications/*.desktop)
grep -qx "Exec=$prefix/bin/quorix" "$desktop" || fail "the desktop entry does not start $prefix/bin/quorix"
[ -f "$prefix/share/icons/hicolor/48x48/apps/arithmetic-suite.png" ] || fail "no icon in $prefix"
for words in "the suite is installed in $prefix" "Education menu" "$prefix/bin is not on this user's PATH until the next login" \
  "rm -f < $build/installed-in-home.txt"; do
  grep -qF "$words" "$work/said" || fail "start.sh --install does not say \"$words\": $(cat "$work/said")"
done
# The removal it names takes every file away again.
remove=$(sed -n 's/^start\.sh: to remove it: //p' "$work/said")
sh -c "$remove" || fail "the removal failed: $remove"
left=$(find "$prefix" ! -type d)
[ -z "$left" ] || fail "the removal left $left"

# No sudo on the PATH, and not root (nobody, when the test runs as root): a
# package that is not installed is named with the command for the administrator.
mkdir "$work/bin"
for tool in bash dpkg-query grep id tr basename; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
cp "$source/scripts/install_packages.sh" "$work/"
chmod 644 "$work/install_packages.sh"
as_user=""
[ "$(id -u)" -ne 0 ] || as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
status=0
# shellcheck disable=SC2016,SC2086
$as_user env -i PATH="$work/bin" "$work/bin/bash" -c '. "$1"; install_packages "$2" bash' start.sh \
  "$work/install_packages.sh" suite-no-such-package >"$work/said" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "install_packages succeeded with a package missing and no way to install it"
for words in "start.sh: these packages are needed and not installed: suite-no-such-package" \
  "this user may not use sudo" "    apt-get install suite-no-such-package" "then run start.sh again"; do
  grep -qF "$words" "$work/said" || fail "no \"$words\" in: $(cat "$work/said")"
done
if grep -q "password\|sudo:" "$work/said"; then fail "sudo was tried: $(cat "$work/said")"; fi
echo "start.sh test: installed into $prefix; without sudo, the administrator's command is named"
