#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The house's arrows point down. The floors, lowest first:
#   base      base/: what any room may use (the outcome of an operation
#             that can fail)
#   files     record/ (the adult's record) and menu_file/ (the menu file's
#             reader): plain C++, nothing of a display or a page
#   sync      sync/: the device's side of the class hub (its membership,
#             the games the hub has not yet acknowledged, the HTTP client)
#   platform  platform/'s own files, what every platform shares
#   backends  platform/sdl, platform/web, platform/headless: each over the
#             platform and the files, none knowing another, and only the
#             programs (and tools/, tests/, bench/) knowing them
#   console   console/
#   images    images/
#   shell     shell/
#   lessons   lessons/<one lesson>/ (each its own room, over what lessons/
#             itself shares) and menu/, side by side
#   programs  programs/; hub/ beside it, which knows only the files floor
#             and base/
# A room includes its own files and the floors below it. No product room
# includes tools/, tests/ or bench/, which may include anything. SDL and X11
# belong to platform/sdl, emscripten to platform/web, SQLite to record/,
# sync/ and hub/, libpq and libsodium to hub/, Boost and OpenSSL to sync/
# and hub/.
#
# An include is resolved as the compiler resolves it: a quoted one against
# the including file's folder first, then the source root; an angle-bracket
# one against the source root (the build's include folder), else it is a
# system header.
#   check_layers.sh [SOURCE_DIR]
set -eu
cd "${1:-$(dirname "$0")/../..}"

rooms="base record menu_file sync platform console images shell lessons menu programs hub"
outside="tools tests bench"
existing() { for dir in "$@"; do [ -d "$dir" ] && printf '%s\n' "$dir"; done; return 0; }
sources() { find $(existing "$@") -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.c' -o -name '*.inc' \); }

{
  # First the files an include may name, then the product rooms' include lines.
  sources $rooms $outside | sed 's/^/file:/'
  sources $rooms | tr '\n' '\0' | xargs -0 -r grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' || true
} | awk '
  function floorOf(room) {
    if (room == "base") return 0
    if (room == "record" || room == "menu_file") return 0.5
    if (room == "sync") return 0.75
    if (room == "platform") return 1
    if (room ~ /^platform\//) return 1.5
    if (room == "console") return 2
    if (room == "images") return 3
    if (room == "shell") return 4
    if (room == "menu" || room == "lessons" || room ~ /^lessons\//) return 5
    if (room == "programs" || room == "hub") return 6
    return -1
  }
  # The room of a path: its top folder, or for platform/ and lessons/ the
  # subfolder a file sits in (a backend, one lesson).
  function roomOf(path,   parts, n) {
    n = split(path, parts, "/")
    if ((parts[1] == "platform" || parts[1] == "lessons") && n > 2) return parts[1] "/" parts[2]
    return parts[1]
  }
  # A path with its "." and ".." folded away; a leading "../" stays when it leaves the tree.
  function normal(path,   parts, n, i, out, depth) {
    n = split(path, parts, "/"); depth = 0
    for (i = 1; i <= n; i++) {
      if (parts[i] == "" || parts[i] == ".") continue
      if (parts[i] == ".." && depth > 0 && kept[depth] != "..") { depth--; continue }
      kept[++depth] = parts[i]
    }
    out = ""
    for (i = 1; i <= depth; i++) out = out (i > 1 ? "/" : "") kept[i]
    return out
  }
  function folderOf(path) { return sub(/\/[^\/]*$/, "", path) ? path : "" }
  function fault(text) { print file ":" line ": " text; faults++ }
  # A system header that belongs to some rooms only.
  function ownedHeader(name) {
    if (name ~ /^SDL/ || name ~ /^X11\//) return "platform/sdl"
    if (name ~ /^emscripten([\/.]|$)/) return "platform/web"
    if (name ~ /^sqlite3/) return "record sync hub"
    if (name ~ /^(postgresql\/)?libpq/ || name ~ /^sodium([\/.]|$)/) return "hub"
    if (name ~ /^(boost|openssl)\//) return "sync hub"
    return ""
  }
  function ownerNames(owners) { gsub(/ /, "/ and ", owners); return owners "/" }
  function owns(owners, room,   list, n, i) {
    n = split(owners, list, " ")
    for (i = 1; i <= n; i++) if (room == list[i]) return 1
    return 0
  }
  function checkArrow(from, to, included) {
    if (to == from) return
    if (to == "tools" || to == "tests" || to == "bench") {
      fault(from " includes " included ": a product room never includes " to "/"); return
    }
    if (floorOf(to) < 0) return
    if (from == "hub") {
      if (to != "record" && to != "menu_file" && to != "base")
        fault("hub includes " included ": the hub knows only record/, menu_file/ and base/")
      return
    }
    if (floorOf(to) == 1.5) {
      if (from == "platform") fault("the platform'"'"'s shared part includes " included ", a backend")
      else if (floorOf(from) == 1.5) fault("the backend " from " includes " included ", another backend")
      else if (from != "programs") fault(from " includes " included ": only the programs know a backend")
      return
    }
    if (floorOf(from) == 1.5) {
      if (floorOf(to) > 1) fault("the backend " from " includes " included ", which is not below it")
      return
    }
    if (to == "lessons" && from ~ /^lessons\//) return   # what all the lessons share
    if (floorOf(to) >= floorOf(from)) fault(from " includes " included ", which is not below it")
  }
  /^file:/ { known[substr($0, 6)] = 1; next }
  {
    split($0, at, ":"); file = at[1]; line = at[2]; from = roomOf(file)
    text = substr($0, length(file) + length(line) + 3)
    if (!match(text, /[<"][^<>"]*[>"]/)) next
    quoted = substr(text, RSTART, 1) == "\""
    name = substr(text, RSTART + 1, RLENGTH - 2)
    resolved = ""
    if (quoted && (candidate = normal(folderOf(file) "/" name)) in known) resolved = candidate
    else if ((candidate = normal(name)) in known) resolved = candidate
    else if (quoted && candidate ~ /^\.\.\//) { fault(from " includes " name ", outside the source tree"); next }
    if (resolved == "") {
      owners = ownedHeader(name)
      if (owners != "" && !owns(owners, from)) fault(from " includes <" name ">, which only " ownerNames(owners) " may include")
      next
    }
    checkArrow(from, roomOf(resolved), resolved)
  }
  END {
    if (faults) { print "layers: " faults " include(s) against the layering"; exit 1 }
    print "layers: every include points down"
  }'
