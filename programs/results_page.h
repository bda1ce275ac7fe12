// SPDX-License-Identifier: GPL-3.0-or-later
// The results page (data/results.html) as shipped, carried inside the program.
#pragma once

#include <string_view>

namespace suite {

std::string_view resultsPageTemplate();

}  // namespace suite
