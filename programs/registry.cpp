// The programs of the suite. A lesson appears here once it is built.
#include "programs/suite.h"

namespace suite {

namespace {

constexpr ProgramEntry programs[] = {
    {"", nullptr},
};

}  // namespace

std::span<const ProgramEntry> suitePrograms() { return std::span(programs).first(0); }

}  // namespace suite
