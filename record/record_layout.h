// SPDX-License-Identifier: GPL-3.0-or-later
// The record's one layout: the columns of a game and of a problem, in order,
// as the SQLite views, the CSVs, the results page's JSON and the page's
// IndexedDB all have them. Every other place that names them (results.html,
// the tests) is held to these lists by a test.
#pragma once

#include <array>
#include <string_view>

namespace suite {

// What a cell holds, as JSON writes it: a string, a whole number, a flag, or
// a number of seconds; an empty number or flag is null.
enum class CellKind { text, whole, flag, seconds };

struct RecordColumn {
  std::string_view name;
  CellKind kind;
};

// A game's key on every device is its first two columns: the device's id and
// the game's own number there. The device's name is the adult's, and may change.
inline constexpr std::array<RecordColumn, 18> gameColumns = {{
    {"device", CellKind::text},
    {"game", CellKind::whole},
    {"began", CellKind::text},
    {"ended", CellKind::text},
    {"child", CellKind::text},
    {"first_name", CellKind::text},
    {"last_name", CellKind::text},
    {"lesson", CellKind::text},
    {"option", CellKind::whole},
    {"option_name", CellKind::text},
    {"digits", CellKind::whole},
    {"numbers", CellKind::whole},
    {"asked", CellKind::whole},
    {"tried", CellKind::whole},
    {"right", CellKind::whole},
    {"percent", CellKind::whole},
    {"left_by_esc", CellKind::flag},
    {"device_name", CellKind::text},  // last: the columns before it are where they were in version 2
}};

// A problem's key is its game's and its place in the game.
inline constexpr std::array<RecordColumn, 12> problemColumns = {{
    {"device", CellKind::text},
    {"game", CellKind::whole},
    {"problem", CellKind::whole},
    {"numbers", CellKind::text},  // "45 37": top to bottom
    {"answer", CellKind::text},   // the digits left, leftmost first
    {"typed", CellKind::text},    // "2:0 8:1 esc 2:0": digit:column (0 the ones) in order
    {"right", CellKind::flag},
    {"second_try", CellKind::flag},
    {"shown_answer", CellKind::flag},
    {"seconds", CellKind::seconds},
    {"crosses_ten", CellKind::flag},  // a fact's: 1 when it goes through ten (9 + 6, 13 - 5); empty for long lessons
    {"mistake", CellKind::text},      // a named long-arithmetic mistake's code; empty when none is named
}};

// The games' CSV header of the first version, which had no problems, no key
// and no child: files of it are still read.
inline constexpr std::array<std::string_view, 15> gameColumnsVersion1 = {
    "device", "began",   "ended", "first_name", "last_name", "lesson",  "option",     "option_name",
    "digits", "numbers", "asked", "tried",      "right",     "percent", "left_by_esc"};

}  // namespace suite
