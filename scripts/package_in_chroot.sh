#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian package with apt-get in a fresh Debian system made by
# mmdebstrap (nothing of this machine is changed) and checks, as an ordinary
# user would start it there, which MENU.DAT the installed quorix reads: the
# user's own over the administrator's /etc/arithmetic-suite, that over
# /usr/local/share and /usr/share, and the package's shipped copy last; that
# a reinstall leaves every copy but its own as it was; and what it says when
# there is none. The programs run with SDL's offscreen driver: no display.
#   scripts/package_in_chroot.sh PACKAGE.deb [SUITE]
# SUITE is this machine's own Debian release unless given (the package's
# dependencies are those of the libraries it was built against).
# It needs root (or mmdebstrap's unshare mode) and the Debian mirror.
set -euo pipefail
deb=$(realpath "$1")
suite=${2:-$(. /etc/os-release && echo "$VERSION_CODENAME")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Run inside the new system, as root, with /proc mounted (the program finds
# its shipped copy from /proc/self/exe) and the package in /tmp.
cat >"$work/check.sh" <<'CHECK'
set -eu
fail() { echo "package in a chroot: $*" >&2; exit 1; }
. /tmp/said_by.sh
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq /tmp/arithmetic-suite.deb >/tmp/apt.log 2>&1 || { tail -n 20 /tmp/apt.log; fail "apt-get install failed"; }
[ -f /usr/share/arithmetic-suite/shipped/MENU.DAT ] || fail "the package has no shipped MENU.DAT"
useradd --create-home ann
runuser -u ann -- mkdir -p /home/ann/empty /home/ann/.local/share/arithmetic-suite

# A copy that names its own folder when read: a count that is not a number
# stops quorix with a message that says in which folder the file was.
malformed() { mkdir -p "$1" && printf 'Our lessons\r\n1.0\r\nlots\r\n' >"$1/MENU.DAT"; }
# quorix as ann would start it, in an empty folder, with no XDG variables:
# the defaults are what is checked.
#   quorix SECONDS     (as said_by: a good menu says nothing and waits for a key)
quorix() {
  (cd /home/ann/empty && said_by "$1" /tmp/said setpriv --reuid=ann --regid=ann --init-groups env -i HOME=/home/ann \
    PATH=/usr/bin:/bin SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy quorix)
}
reads() {
  quorix 60
  grep -q "The menu file MENU.DAT in the folder $1 should give the number of lessons" /tmp/said ||
    fail "quorix did not read the copy in $1: $(cat /tmp/said)"
  echo "package in a chroot: quorix reads $1/MENU.DAT"
}
for folder in /home/ann/.local/share/arithmetic-suite /etc/arithmetic-suite /usr/local/share/arithmetic-suite \
  /usr/share/arithmetic-suite; do malformed "$folder"; done
chown -R ann: /home/ann/.local
for folder in /home/ann/.local/share/arithmetic-suite /etc/arithmetic-suite /usr/local/share/arithmetic-suite \
  /usr/share/arithmetic-suite; do
  reads "$folder"
  mv "$folder/MENU.DAT" "$folder/MENU.DAT.aside"
done
quorix 3
[ ! -s /tmp/said ] || fail "quorix did not start with the shipped MENU.DAT: $(cat /tmp/said)"
echo "package in a chroot: with no other copy, quorix starts with the shipped one"

# A reinstall puts back the package's own copy and touches no other.
for folder in /etc/arithmetic-suite /usr/local/share/arithmetic-suite /usr/share/arithmetic-suite; do
  mv "$folder/MENU.DAT.aside" "$folder/MENU.DAT"
done
rm /usr/share/arithmetic-suite/shipped/MENU.DAT
apt-get install -y -qq --reinstall /tmp/arithmetic-suite.deb >/tmp/apt.log 2>&1 || { tail -n 20 /tmp/apt.log; fail "the reinstall failed"; }
[ -f /usr/share/arithmetic-suite/shipped/MENU.DAT ] || fail "the reinstall did not bring back the shipped MENU.DAT"
for folder in /etc/arithmetic-suite /usr/local/share/arithmetic-suite /usr/share/arithmetic-suite; do
  grep -q lots "$folder/MENU.DAT" || fail "the reinstall changed $folder/MENU.DAT"
done
reads /etc/arithmetic-suite
echo "package in a chroot: a reinstall leaves the administrator's copies as they were"

# None anywhere: every folder looked in is named, and what to do.
rm /etc/arithmetic-suite/MENU.DAT /usr/local/share/arithmetic-suite/MENU.DAT /usr/share/arithmetic-suite/MENU.DAT \
  /usr/share/arithmetic-suite/shipped/MENU.DAT /home/ann/.local/share/arithmetic-suite/MENU.DAT.aside
quorix 60
said=$(tr '\n' ' ' </tmp/said)
expected="quorix: The menu file MENU.DAT is missing in the folders /home/ann/empty, /home/ann/.local/share/arithmetic-suite, /etc/arithmetic-suite, /usr/local/share/arithmetic-suite, /usr/share/arithmetic-suite and /usr/share/arithmetic-suite/shipped. Install the suite again"
case "$said" in "$expected"*) ;; *) fail "with no MENU.DAT quorix says: $said" ;; esac
echo "package in a chroot: with none, quorix names every folder looked in"
CHECK

if ! mmdebstrap --variant=apt --quiet "$suite" /dev/null \
  --customize-hook="copy-in $deb /tmp" \
  --customize-hook="mv \"\$1/tmp/$(basename "$deb")\" \"\$1/tmp/arithmetic-suite.deb\"" \
  --customize-hook="copy-in $work/check.sh $(dirname "$0")/../tests/install/said_by.sh /tmp" \
  --customize-hook='chroot "$1" sh /tmp/check.sh' >"$work/log" 2>&1; then
  cat "$work/log"
  echo "package in a chroot: failed"
  exit 1
fi
grep '^package in a chroot' "$work/log"
echo "package in a chroot: all checks passed ($suite)"
