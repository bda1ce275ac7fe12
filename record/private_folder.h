// SPDX-License-Identifier: GPL-3.0-or-later
// Folders and files of the user's own. What the suite keeps about a child is
// nobody else's business, whatever made its folder first: a parent who follows
// `mkdir -p ~/.local/share/arithmetic-suite` leaves it 0755.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace suite {

// The name of the suite's own folder in the user's data and configuration
// folders; only a folder of this name is tightened when it is already there.
inline constexpr std::string_view suiteFolderName = "arithmetic-suite";

// Makes the folders that are missing, each only for its user (0700, as the
// XDG rules ask of a program that makes its data folder), and makes a folder
// named suiteFolderName its user's only whoever made it. Another folder that
// is already there is the user's own choice and keeps its permissions.
std::error_code makePrivateFolder(const std::filesystem::path& folder);

// The file only for its user (0600), made empty when it is missing; a file
// that cannot be made or changed is left to whoever writes it next to say so.
void makePrivateFile(const std::filesystem::path& file);

}  // namespace suite
