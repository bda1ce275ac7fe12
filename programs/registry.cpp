// SPDX-License-Identifier: GPL-3.0-or-later
// The programs of the suite. A lesson appears here once it is built.
#include "lessons/facts/facts_lessons.h"
#include "lessons/long/long_lessons.h"
#include "menu/quorix.h"
#include "programs/suite.h"

namespace suite {

namespace {

// The menu asks this before it hands over, so a menu file can name only these.
bool isSuiteProgram(std::string_view name) {
  const ProgramEntry* entry = findProgram(name);
  return entry && entry->main;
}

constexpr ProgramEntry programs[] = {
    {"quorix", [](Console& console) { runQuorix(console, isSuiteProgram); }},
    {"pivolen", runPivolen},
    {"pivosta", runPivosta},
    {"tambel", runTambel},
    {"tamsik", runTamsik},
};

}  // namespace

std::span<const ProgramEntry> suitePrograms() { return programs; }

}  // namespace suite
