#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian source package and the binary ones as Debian builds them
# (dpkg-buildpackage -us -uc with debian/: Debian's compiler flags and full
# hardening, warnings not fatal), in a copy of the source under the build
# folder, and checks them: the files and the five names as links to the one
# executable, the dependencies and the fonts-pc built in, lintian --pedantic
# on the source and the binaries, the hardening of the installed program, the
# AppStream metadata, the desktop entry and the manual page, each in every
# language of po/.
#   scripts/package.sh            (build folder: build-deb, or $PACKAGE_BUILD_DIR)
# Then it installs the package in a fresh Debian system made by mmdebstrap
# (scripts/package_in_chroot.sh: this machine is not changed) and checks which
# MENU.DAT the installed quorix reads; SUITE_CHROOT_CHECK=0 leaves that out.
# With SUITE_APT_CHECK=1 it also installs the package with apt-get and removes
# it again (this changes the machine: for a fresh test machine only).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/install_packages.sh
install_packages "${run_packages[@]}" "${package_packages[@]}" mmdebstrap
build_dir=${PACKAGE_BUILD_DIR:-build-deb}
fail() { echo "package: $*"; exit 1; }

version=$(dpkg-parsechangelog -S Version)
project_version=$(sed -n 's/^project(arithmetic_suite VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$version" = "$project_version" ] || fail "debian/changelog says $version, CMakeLists.txt $project_version"

# dpkg-buildpackage writes beside the source folder, so the source is copied
# (the tracked files and new ones not ignored) to where its output may go.
source_dir="$build_dir/arithmetic-suite-$version"
rm -rf "$build_dir"
mkdir -p "$source_dir"
git ls-files -z -co --exclude-standard | tar --null --ignore-failed-read -T - -cf - 2>/dev/null | tar -xf - -C "$source_dir"
(cd "$source_dir" && dpkg-buildpackage -us -uc) >"$build_dir/build.log" 2>&1 ||
  { tail -n 40 "$build_dir/build.log"; fail "dpkg-buildpackage failed (the whole log: $build_dir/build.log)"; }

arch=$(dpkg --print-architecture)
deb="$build_dir/arithmetic-suite_${version}_${arch}.deb"
dbgsym="$build_dir/arithmetic-suite-dbgsym_${version}_${arch}.deb"
changes="$build_dir/arithmetic-suite_${version}_${arch}.changes"
for file in "$deb" "$dbgsym" "$changes" "$build_dir/arithmetic-suite_${version}.dsc"; do [ -f "$file" ] || fail "$file was not made"; done
echo "package: $deb, $(basename "$dbgsym")"

contents=$(dpkg-deb -c "$deb")
listing=$(awk '{print $6}' <<<"$contents")
for file in ./usr/bin/arithmetic-suite ./usr/share/arithmetic-suite/shipped/MENU.DAT ./usr/share/arithmetic-suite/shipped/results.html \
  ./usr/share/arithmetic-suite/shipped/{de,fr,es}/MENU.DAT \
  ./usr/share/applications/invalid.arithmetic_suite.quorix.desktop \
  ./usr/share/metainfo/invalid.arithmetic_suite.quorix.metainfo.xml ./usr/share/man/man6/quorix.6.gz \
  ./usr/share/man/man6/tamsik.6.gz ./usr/share/man/man6/arithmetic-suite.6.gz \
  ./usr/share/doc/arithmetic-suite/copyright ./usr/share/doc/arithmetic-suite/changelog.gz \
  ./usr/share/man/{de,fr,es}/man6/{quorix,tamsik,arithmetic-suite}.6.gz \
  ./usr/share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/arithmetic-suite.png; do
  grep -qxF "$file" <<<"$listing" || fail "$file is not in the package"
done
for program in quorix pivolen pivosta tambel tamsik; do
  grep -q "^l.* \./usr/bin/$program -> arithmetic-suite$" <<<"$contents" ||
    fail "/usr/bin/$program is not a link to arithmetic-suite"
done
echo "package: every file is there ($(wc -l <<<"$listing") entries), the five programs are links to one"
echo "package: Installed-Size: $(dpkg-deb -f "$deb" Installed-Size) KiB"

depends=$(dpkg-deb -f "$deb" Depends)
echo "package: Depends: $depends"
grep -q 'libsdl2-2\.0-0' <<<"$depends" || fail "SDL2's runtime library is not among the dependencies"
if grep -q -- '-dev\b' <<<"$depends"; then fail "a development package is among the dependencies"; fi
# The letters are taken from fonts-pc at build time: the package names the version.
built_using=$(dpkg-deb -f "$deb" Built-Using)
[ "$built_using" = "fonts-pc (= $(dpkg-query -W -f='${Version}' fonts-pc))" ] ||
  fail "Built-Using says \"$built_using\", not the fonts-pc installed"
echo "package: Built-Using: $built_using"

# Every tag lintian has, down to the pedantic ones, fails the check (the
# changes file brings the source package and the binary ones).
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$changes" ||
  fail "lintian --pedantic has something to say"
echo "package: lintian --pedantic is clean"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
# CMake alone drops CPPFLAGS, and with it _FORTIFY_SOURCE: the package build must not.
hardening=$(hardening-check "$unpacked/usr/bin/arithmetic-suite" || true)
echo "$hardening"
grep -q 'Fortify Source functions: yes' <<<"$hardening" || fail "the program is not built with _FORTIFY_SOURCE"
grep -q 'Immediate binding: yes' <<<"$hardening" || fail "the program is not linked with -z now"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
# Nothing stands for an address that is not the suite's.
placeholders=$( (dpkg-deb -f "$deb"; cat "$unpacked"/usr/share/metainfo/* "$unpacked"/usr/share/applications/*) |
  grep -i 'example\.\(org\|com\|net\)' || true)
[ -z "$placeholders" ] || fail "placeholder addresses in the package: $placeholders"
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
grep -qx 'Exec=/usr/bin/quorix' "$unpacked"/usr/share/applications/*.desktop || fail "the desktop entry runs no /usr/bin/quorix"
# Every language of po/ in the desktop's files and as a manual page of its own.
for language in $(sed 's/#.*//' po/LINGUAS); do
  grep -q "^Name\[$language\]=" "$unpacked"/usr/share/applications/*.desktop ||
    fail "the desktop entry has no name in $language"
  grep -q "xml:lang=\"$language\"" "$unpacked"/usr/share/metainfo/*.metainfo.xml ||
    fail "the AppStream file has no text in $language"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$unpacked/usr/share/man/$language/man6/quorix.6.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "the manual page in $language has troff warnings: $warnings"
done
echo "package: the desktop entry, the AppStream file and the manual page in $(sed 's/#.*//' po/LINGUAS | xargs)"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$unpacked"/usr/share/man/man6/quorix.6.gz 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page has troff warnings: $warnings"
"$unpacked"/usr/bin/quorix --version
"$unpacked"/usr/bin/arithmetic-suite tamsik --version

if [ "${SUITE_CHROOT_CHECK:-1}" = 0 ]; then
  echo "package: SKIP the install in a chroot (SUITE_CHROOT_CHECK=0)"
elif [ "$(id -u)" -eq 0 ]; then
  scripts/package_in_chroot.sh "$deb"
elif sudo -n true 2>/dev/null; then
  sudo scripts/package_in_chroot.sh "$deb"
else
  echo "package: SKIP the install in a chroot: mmdebstrap needs root, and sudo asks for a password"
fi

if [ "${SUITE_APT_CHECK:-0}" = 1 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$(realpath "$deb")" >/dev/null
  /usr/bin/quorix --version
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq arithmetic-suite >/dev/null
  if dpkg-query -W arithmetic-suite >/dev/null 2>&1 && dpkg -L arithmetic-suite 2>/dev/null | grep -q /usr/; then
    fail "apt-get remove left files behind"
  fi
  [ ! -e /usr/bin/quorix ] && [ ! -e /usr/share/arithmetic-suite ] || fail "apt-get remove left files behind"
  echo "package: apt-get installs and removes it"
fi
echo "package: all checks passed"
