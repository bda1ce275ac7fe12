// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/facts/count_places.h"

#include <gtest/gtest.h>

namespace suite {

// Checks where counted pictures stand: a group of up to nine centred in a block of three by three,
// or rows of six from an origin worked out from the count. Both layouts step 32 pixels across and
// 25 down. The lists are compared in order, so the right places in another order fail.
bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
// GoogleTest finds this through the namespace of its argument, so it cannot move into the unnamed
// namespace below.
void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace {

using Places = std::vector<Point>;

struct Group {
  int count;
  Places places;
};

class CountGroup : public ::testing::TestWithParam<Group> {};

TEST_P(CountGroup, CentresTheGroupInTheBlockOfThreeByThree) {
  EXPECT_EQ(countGroupPlaces(GetParam().count, 18, 58), GetParam().places);
}

// Five needs two rows, so the block starts half a row lower, 25 / 2 = 12 in whole pixels, at y 70;
// its short last row stays at the left.
INSTANTIATE_TEST_SUITE_P(
    Counts, CountGroup,
    ::testing::Values(
        Group{1, {{50, 83}}},                      // the middle cell
        Group{2, {{34, 83}, {66, 83}}},            // the middle row, half a cell in
        Group{3, {{18, 83}, {50, 83}, {82, 83}}},  // the middle row
        Group{5, {{18, 70}, {50, 70}, {82, 70}, {18, 95}, {50, 95}}},
        Group{7, {{18, 58}, {50, 58}, {82, 58}, {18, 83}, {50, 83}, {82, 83}, {18, 108}}},
        Group{9, {{18, 58}, {50, 58}, {82, 58}, {18, 83}, {50, 83}, {82, 83}, {18, 108}, {50, 108}, {82, 108}}}));

TEST(CountGroup, TheSecondGroupUsesItsOwnOrigin) { EXPECT_EQ(countGroupPlaces(1, 140, 58), (Places{{172, 83}})); }

TEST(CountRows, EighteenFillThreeRowsOfSix) {
  const Point origin = countRowsOrigin(18, 18, 58);
  EXPECT_EQ(origin, (Point{18, 58}));
  const Places places = countRowsPlaces(18, origin);
  ASSERT_EQ(places.size(), 18u);
  for (int i = 0; i < 18; ++i)
    EXPECT_EQ(places[static_cast<std::size_t>(i)], (Point{18 + 32 * (i % 6), 58 + 25 * (i / 6)}));
}

TEST(CountRows, AreMovedDownOnlyNeverAcross) {
  // Thirteen need all three rows and stay at 58; two rows start 12 lower, one row 25 lower.
  EXPECT_EQ(countRowsOrigin(13, 18, 58), (Point{18, 58}));
  EXPECT_EQ(countRowsOrigin(12, 18, 58), (Point{18, 70}));
  EXPECT_EQ(countRowsOrigin(7, 18, 58), (Point{18, 70}));
  EXPECT_EQ(countRowsOrigin(6, 18, 58), (Point{18, 83}));
  EXPECT_EQ(countRowsPlaces(4, countRowsOrigin(4, 18, 58)), (Places{{18, 83}, {50, 83}, {82, 83}, {114, 83}}));
}

TEST(CountRows, TakingAwayWalksTheFirstCellsFromTheMinuendsOrigin) {
  // The origin comes from 18, the minuend; nine on their own would fill two rows and start at y
  // 70, off the pictures drawn.
  const Point origin = countRowsOrigin(18, 18, 58);
  const Places taken = countRowsPlaces(9, origin);
  const Places drawn = countRowsPlaces(18, origin);
  EXPECT_EQ(taken, Places(drawn.begin(), drawn.begin() + 9));
  EXPECT_EQ(taken.back(), (Point{82, 83}));  // the third of the second row
}

}  // namespace
}  // namespace suite
