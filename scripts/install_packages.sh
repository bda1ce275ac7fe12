# Sourced by the scripts: install_packages PACKAGE... installs the Debian
# packages that are missing, as root or through sudo as a normal user.
install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# What building and running the five programs needs, and nothing more.
run_packages=(build-essential cmake ninja-build libsdl2-dev libpng-dev libfreetype-dev libsqlite3-dev fonts-pc)
# What building the Debian package and checking it needs besides.
package_packages=(debhelper devscripts dpkg-dev file lintian appstream desktop-file-utils man-db)
# The formatter and the linter the test command holds the code to, by their versioned names.
clang_format_package=clang-format-14
clang_tidy_package=clang-tidy-14
