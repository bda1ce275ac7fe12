#!/bin/sh
# The house's arrows point down: each layer includes only the layers below it
#   programs > menu, lessons > shell > images > console > platform
# (menu and the lessons side by side, neither knowing the other, nor one
# lesson another), and only platform/sdl includes SDL. tools/, tests/ and
# bench/ may include anything.
#   check_layers.sh [SOURCE_DIR]
set -eu
cd "${1:-$(dirname "$0")/../..}"

find platform console images shell lessons menu programs -type f \( -name '*.h' -o -name '*.cpp' \) -print0 |
  xargs -0 grep -Hn '^[[:space:]]*#[[:space:]]*include' |
  awk '
    # The layer of a path (a lesson is its own folder of lessons/) and its height.
    function layer(path,   parts, n) {
      n = split(path, parts, "/")
      return parts[1] == "lessons" && n > 2 ? parts[1] "/" parts[2] : parts[1]
    }
    function height(name) {
      if (name == "platform") return 0
      if (name == "console") return 1
      if (name == "images") return 2
      if (name == "shell") return 3
      if (name == "menu" || name ~ /^lessons/) return 4
      if (name == "programs") return 5
      return -1
    }
    {
      split($0, at, ":"); file = at[1]; line = at[2]; from = layer(file)
      if ($0 ~ /<SDL/) {
        if (file !~ /^platform\/sdl\//) { print file ":" line ": SDL outside platform/sdl"; faults++ }
        next
      }
      if (!match($0, /"[^"]*"/)) next
      included = substr($0, RSTART + 1, RLENGTH - 2); to = layer(included)
      if (height(to) < 0 || to == from) next             # a generated or a tool header; its own layer
      if (to == "lessons" && from ~ /^lessons/) next      # what all the lessons share
      if (height(to) >= height(from)) {
        print file ":" line ": " from " includes " included ", which is not below it"; faults++
      }
    }
    END {
      if (faults) { print "layers: " faults " include(s) against the layering"; exit 1 }
      print "layers: every include points down"
    }'
