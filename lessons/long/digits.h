// SPDX-License-Identifier: GPL-3.0-or-later
// The digit texts every long-arithmetic problem is written in.
#pragma once

#include <string>
#include <string_view>

namespace suite {

// 10 to the power n, for the small powers the problems use.
int powerOfTen(int n);

// The digit at position k (1 = the leftmost character) of a digit text.
int digitAt(std::string_view digits, int k);

// A digit text with the thousands comma: "1234" gives "1,234"; texts of up to
// three digits come back unchanged. Sums and differences never pass six digits,
// so one comma is all a text ever needs.
std::string commaText(std::string_view digits);

}  // namespace suite
