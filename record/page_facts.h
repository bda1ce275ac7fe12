// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's scripts share with the C++: the lessons a game may name,
// each with its title in the shipped menu; the adult's switch and the
// device's id in the browser's storage. (The browser's database, its version
// and its upgrade are held to the record's layout by the record's tests.)
// The build writes the storage's names into the page's scripts
// (tools/page_facts_gen.cpp); tests hold the lessons to the registry, the
// shipped menu and the results page's own table of lessons.
#pragma once

#include <array>
#include <string_view>

namespace suite {

struct LessonTitle {
  std::string_view lesson;  // as the record names it: "PIVOLEN"
  std::string_view title;   // as the shipped MENU.DAT shows it
};

// In the menu's order, which is the order the results page shows them in.
inline constexpr std::array<LessonTitle, 4> lessonTitles{{
    {"PIVOLEN", "Addition Facts"},
    {"PIVOSTA", "Subtraction Facts"},
    {"TAMBEL", "Long Addition"},
    {"TAMSIK", "Long Subtraction"},
}};

// What the page keeps in the browser's localStorage: the adult's switch
// ("off" keeps nothing) and the device's id.
struct BrowserRecord {
  std::string_view switchKey;
  std::string_view switchOff;
  std::string_view deviceKey;
  // A device's id, in the record file as in the browser: 32 lower-case hex digits.
  std::string_view deviceIdPattern;
};

inline constexpr BrowserRecord browserRecord{
    .switchKey = "arithmetic-suite-record",
    .switchOff = "off",
    .deviceKey = "arithmetic-suite-device",
    .deviceIdPattern = "^[0-9a-f]{32}$",
};

}  // namespace suite
