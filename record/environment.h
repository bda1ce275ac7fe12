// SPDX-License-Identifier: GPL-3.0-or-later
// The process's environment as a function, so that where a file lives (the
// record's, the remembered choices', the menu's folders) can be worked out,
// and tested, apart from the real environment. It sits with the record, the
// lowest room that needs it; the platforms use it from here.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace suite {

// Reads an environment variable; nothing when it is unset.
using Environment = std::function<std::optional<std::string>(const char*)>;
Environment processEnvironment();

}  // namespace suite
