// Reading a text file of a directory by a plain name, as the old system found
// it: letters in any case. Only a plain name is accepted, never a path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace suite {

// A name without a folder in it: no slash, no backslash, not . or ..
bool isPlainFileName(const std::string& name);

// One file at a given path; nothing when it is missing, not a regular file,
// too large for a text the suite reads, or unreadable.
std::optional<std::string> readTextFileAt(const std::filesystem::path& path);

std::optional<std::string> readTextFileIn(const std::string& directory, const std::string& name);

}  // namespace suite
