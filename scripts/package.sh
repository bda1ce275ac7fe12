#!/usr/bin/env bash
# Builds the suite as a Debian packager would (Debian's own compiler flags,
# warnings not fatal), makes the package with `cpack -G DEB` in that build
# folder, and checks it: its files, its dependencies, lintian, the AppStream
# metadata, the desktop entry and the manual page.
#   scripts/package.sh            (build folder: build-deb, or $PACKAGE_BUILD_DIR)
# With SUITE_APT_CHECK=1 it also installs the package with apt-get and removes
# it again (this changes the machine: for a fresh test machine only).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${PACKAGE_BUILD_DIR:-build-deb}

eval "$(dpkg-buildflags --export=sh)"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=None -DSUITE_TESTS=OFF -DSUITE_BENCH=OFF >/dev/null
cmake --build "$build_dir"
rm -f "$build_dir"/arithmetic-suite_*.deb
(cd "$build_dir" && cpack -G DEB >/dev/null)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
deb="$build_dir/arithmetic-suite_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "package: $deb was not made"; exit 1; }
echo "package: $deb"

fail() { echo "package: $*"; exit 1; }
listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/quorix ./usr/bin/pivolen ./usr/bin/pivosta ./usr/bin/tambel ./usr/bin/tamsik \
  ./usr/share/arithmetic-suite/MENU.DAT ./usr/share/arithmetic-suite/results.html \
  ./usr/share/applications/org.example.ArithmeticSuite.desktop \
  ./usr/share/metainfo/org.example.ArithmeticSuite.metainfo.xml ./usr/share/man/man6/quorix.6.gz \
  ./usr/share/man/man6/tamsik.6.gz ./usr/share/doc/arithmetic-suite/copyright \
  ./usr/share/doc/arithmetic-suite/changelog.gz \
  ./usr/share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/arithmetic-suite.png; do
  grep -qxF "$file" <<<"$listing" || fail "$file is not in the package"
done
echo "package: every file is there ($(wc -l <<<"$listing") entries)"

depends=$(dpkg-deb -f "$deb" Depends)
echo "package: Depends: $depends"
grep -q 'libsdl2-2\.0-0' <<<"$depends" || fail "SDL2's runtime library is not among the dependencies"
if grep -q -- '-dev\b' <<<"$depends"; then fail "a development package is among the dependencies"; fi

# Errors fail; anything else lintian says is shown.
lintian --fail-on error --display-level '>=warning' "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error -q "$deb" >/dev/null 2>&1 || fail "lintian reports errors"
echo "package: lintian reports no errors"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
grep -qx 'Exec=/usr/bin/quorix' "$unpacked"/usr/share/applications/*.desktop || fail "the desktop entry runs no /usr/bin/quorix"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$unpacked"/usr/share/man/man6/quorix.6.gz 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page has troff warnings: $warnings"
"$unpacked"/usr/bin/quorix --version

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
