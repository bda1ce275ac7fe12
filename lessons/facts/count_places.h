// SPDX-License-Identifier: GPL-3.0-or-later
// Where the counting pictures go, in the order they appear: left to right and
// top to bottom, 32 pixels apart across and 25 down.
#pragma once

#include <vector>

#include "shell/lesson_profile.h"

namespace suite {

// The addition drill's groups of up to nine, centred in a block of three rows
// of three whose top-left cell is (x0, y0).
std::vector<Point> countGroupPlaces(int count, int x0, int y0);

// The subtraction drill's rows of six, moved down only: the first cell of the
// rows for count pictures...
Point countRowsOrigin(int count, int x0, int y0);
// ...and the first count cells from there.
std::vector<Point> countRowsPlaces(int count, Point origin);

}  // namespace suite
