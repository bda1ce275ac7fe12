// SPDX-License-Identifier: GPL-3.0-or-later
// Text from a file as the PC's character set holds it. Teachers' editors save
// UTF-8, while the suite writes PC characters: a file that is valid UTF-8 and
// holds characters beyond ASCII is decoded, each character becoming its PC
// code, its look-alike (a curly quote the plain one), or '?' where the set has
// neither (pcCodeOf); any other file (plain ASCII, or bytes
// already in the PC's set) is taken byte for byte, as it always was.
#pragma once

#include <string>
#include <string_view>

namespace suite {

std::string pcTextOfFile(std::string_view bytes);

}  // namespace suite
