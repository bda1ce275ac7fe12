// The programs of the suite. A lesson appears here once it is built.
#include "programs/suite.h"
#include "shell/shell.h"

namespace suite {

namespace {

constexpr LessonRoutines noRoutines{};

constexpr ProgramEntry programs[] = {
    {"pivolen", [](Console& console) { runLesson(console, pivolenProfile, noRoutines); }},
    {"pivosta", [](Console& console) { runLesson(console, pivostaProfile, noRoutines); }},
    {"tambel", [](Console& console) { runLesson(console, tambelProfile, noRoutines); }},
    {"tamsik", [](Console& console) { runLesson(console, tamsikProfile, noRoutines); }},
};

}  // namespace

std::span<const ProgramEntry> suitePrograms() { return programs; }

}  // namespace suite
