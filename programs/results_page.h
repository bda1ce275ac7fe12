// The results page (data/results.html) as shipped, carried inside the program.
#pragma once

#include <string_view>

namespace suite {

std::string_view resultsPageTemplate();

}  // namespace suite
