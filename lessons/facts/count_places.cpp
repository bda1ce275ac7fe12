// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/facts/count_places.h"

namespace suite {

namespace {

constexpr int across = 32;
// One less than the 26-pixel picture height, so a row's last pixel line is also the next row's
// first.
constexpr int down = 25;

// i is the 1-based number of each row's first picture, and a short last row stays left-aligned.
// Seven in rows of three start rows at 1, 4 and 7; a count of zero gives no places.
std::vector<Point> walkRows(int count, Point origin, int rowLength) {
  std::vector<Point> places;
  int y = origin.y;
  for (int i = 1; i <= count; i += rowLength) {
    int x = origin.x;
    for (int j = 0; j < rowLength; ++j) {
      if (i + j <= count) {
        places.push_back({x, y});
        x += across;
      }
    }
    y += down;
  }
  return places;
}

}  // namespace

// Shifts the start by half a row or half a cell for each one missing; 12 + 13 makes one whole row
// of 25. Two pictures from (18, 58) land at (34, 83) and (66, 83).
std::vector<Point> countGroupPlaces(int count, int x0, int y0) {
  if (count <= 6) {
    y0 += 12;
    if (count <= 3) {
      y0 += 13;
      if (count <= 2) {
        x0 += 16;
        if (count == 1) x0 += 16;
      }
    }
  }
  return walkRows(count, {x0, y0}, 3);
}

// Seven to twelve pictures fill two rows and move down 12; six or fewer fill one and move down 25.
Point countRowsOrigin(int count, int x0, int y0) {
  if (count <= 12) {
    y0 += 12;
    if (count <= 6) y0 += 13;
  }
  return {x0, y0};
}

std::vector<Point> countRowsPlaces(int count, Point origin) { return walkRows(count, origin, 6); }

}  // namespace suite
