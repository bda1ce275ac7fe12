// SPDX-License-Identifier: GPL-3.0-or-later
// QUORIX, the menu program: the front door of the suite, to which every
// lesson returns when it ends.
#pragma once

#include <string_view>

#include "console/console.h"

namespace suite {

// Whether a name from the menu file is one of the suite's own programs; the
// menu hands over only to those.
using IsSuiteProgram = bool (*)(std::string_view name);

void runQuorix(Console& console, IsSuiteProgram isSuiteProgram);

}  // namespace suite
