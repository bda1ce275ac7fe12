// Reading a text file of a directory by a plain name, as the old system found
// it: letters in any case. Only a plain name is accepted, never a path.
#pragma once

#include <optional>
#include <string>

namespace suite {

// A name without a folder in it: no slash, no backslash, not . or ..
bool isPlainFileName(const std::string& name);

std::optional<std::string> readTextFileIn(const std::string& directory, const std::string& name);

}  // namespace suite
