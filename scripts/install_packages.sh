# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts: install_packages PACKAGE... installs the Debian
# packages that are missing, as root or through sudo as a normal user. A user
# who cannot use sudo is told what to ask the administrator for, instead of
# meeting a password prompt that fails.
install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  local sudo=() me
  me=$(basename "$0")
  if [ "$(id -u)" -ne 0 ]; then
    if ! may_use_sudo; then
      echo "$me: these packages are needed and not installed: ${missing[*]}" >&2
      echo "$me: installing them needs root, and this user may not use sudo; ask the computer's administrator to run, as root:" >&2
      echo "    apt-get install ${missing[*]}" >&2
      echo "$me: then run $me again." >&2
      return 1
    fi
    sudo=(sudo)
  fi
  echo "$me: installing ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
    { echo "$me: installing ${missing[*]} failed (apt-get's reason is above)" >&2; return 1; }
}

# sudo is there, and this user may use it: without a password now, or as a
# member of the group Debian's sudoers file lets in (sudo then asks for the
# user's own password).
may_use_sudo() {
  command -v sudo >/dev/null || return 1
  sudo -n true 2>/dev/null && return 0
  id -nG | tr ' ' '\n' | grep -qx sudo
}

# What building and running the five programs and the class hub needs, and nothing more
# (gettext and po4a put the translations into the desktop's files and the manual pages).
run_packages=(build-essential cmake ninja-build libsdl2-dev libpng-dev libfreetype-dev libsqlite3-dev fonts-pc
  pkg-config libboost-dev libssl-dev libsodium-dev nlohmann-json3-dev libpq-dev gettext po4a)
# What building the Debian package and checking it needs besides.
package_packages=(debhelper devscripts dpkg-dev file lintian appstream desktop-file-utils man-db)
# The formatter and the linter the test command holds the code to, by their versioned names.
clang_format_package=clang-format-14
clang_tidy_package=clang-tidy-14
