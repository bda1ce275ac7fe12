// SPDX-License-Identifier: GPL-3.0-or-later
// A text as a JSON string, for the record's formats and the build's tables alike.
#pragma once

#include <string>
#include <string_view>

namespace suite {

// Quoted; control characters and every '<' are written as escapes, so the
// text can stand inside an HTML script element.
std::string jsonString(std::string_view text);

}  // namespace suite
