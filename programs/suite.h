// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's own programs and the runner that hands over between them in one
// process: each program gets a fresh Console on the shared platform, and a
// name is looked up, ignoring case, among these programs only.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/console.h"

namespace suite {

struct ProgramEntry {
  const char* name;  // lower case, as runProgram is given it
  void (*main)(Console& console);
};

std::span<const ProgramEntry> suitePrograms();
const ProgramEntry* findProgram(std::string_view name);

enum class RunOutcome { ended, failed };

// Runs from the named program through every hand-over until the suite ends.
// A program that stops with an error gets its message shown on the text
// screen and written to standard error; the outcome is then `failed`.
RunOutcome runSuite(Platform& platform, std::string_view firstProgram);

}  // namespace suite
