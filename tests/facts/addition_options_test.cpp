// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/facts/addition_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "lessons/facts/count_places.h"
#include "tests/facts/facts_scene.h"

namespace suite {
namespace {

using testing::FactRoutine;
using testing::FactsScene;

FactsScene pivolen() { return FactsScene(pivolenProfile); }

// 3 + 2 with the magenta dog: three in the middle row of the first block,
// two in the middle row of the second.
std::vector<Point> placesOf3Plus2() {
  std::vector<Point> places = countGroupPlaces(3, 18, 58);
  for (const Point& p : countGroupPlaces(2, 140, 58)) places.push_back(p);
  return places;
}

struct Paced {
  const char* name;
  FactRoutine loop;
  int option;
  double pace;
};

class AdditionPictures : public ::testing::TestWithParam<Paced> {};

TEST_P(AdditionPictures, AppearOneAtATimeEachWithTheCountTuneAndThePace) {
  FactsScene scene = pivolen();
  const ImageBlock& dog = scene.lesson.images.countPicture[1];
  const std::vector<Point> places = placesOf3Plus2();
  std::vector<std::string> seen;  // which places show the dog as each count tune starts
  scene.platform.onEvent = [&](std::string_view event, std::string_view detail) {
    if (event != "tune" || detail != countTune) return;
    std::string shown;
    for (const Point& p : places) shown += scene.shows(dog, p.x, p.y) ? '1' : '0';
    seen.push_back(shown);
  };
  scene.play(GetParam().loop, GetParam().option, {{3, 2}}, "");

  EXPECT_EQ(seen, (std::vector<std::string>{"10000", "11000", "11100", "11110", "11111"}));
  const std::vector<double> times = scene.timesOf("tune", countTune);
  ASSERT_EQ(times.size(), 5u);
  for (std::size_t i : {1u, 2u, 4u})
    EXPECT_TRUE(testing::lastedPauses(times[i] - times[i - 1], GetParam().pace, 1)) << i;
}

INSTANTIATE_TEST_SUITE_P(Options, AdditionPictures,
                         ::testing::Values(Paced{"Demonstration", addDemonstration, 1, 1.0},
                                           Paced{"Examples", addExamples, 2, 0.25},
                                           Paced{"DoItYourself", addDoItYourself, 3, 0.25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AddDemonstration, ShowsTheGroupsThePlusAndTheWholeEquationLineAtTheBanner) {
  FactsScene scene = pivolen();
  EXPECT_FALSE(scene.play(addDemonstration, 1, {{3, 2}}, ""));
  EXPECT_EQ(scene.text(7, 34, 6), "Count!");
  EXPECT_TRUE(scene.all(122, 94, 133, 95, 3) && scene.all(127, 90, 128, 99, 3));  // plus between the groups
  EXPECT_EQ(scene.digitAt(50, 150), 3);
  EXPECT_TRUE(scene.all(82, 156, 93, 157, 3) && scene.all(87, 152, 88, 161, 3));  // plus in the line
  EXPECT_EQ(scene.digitAt(107, 150), 2);
  EXPECT_TRUE(scene.all(132, 154, 143, 155, 3) && scene.all(132, 158, 143, 159, 3));  // equals
  EXPECT_EQ(scene.digitAt(160, 150), 5);
  // The banner of an unscored option sounds the right tune; nothing is scored.
  EXPECT_EQ(scene.tunes().back(), rightTune);
  EXPECT_EQ(scene.lesson.state.rightCount, 0);
  EXPECT_EQ(scene.lesson.state.tryCount, 0);
}

TEST(AddDemonstration, ShowsATwoDigitTotalTenPixelsApart) {
  FactsScene scene = pivolen();
  scene.play(addDemonstration, 1, {{9, 8}}, "");
  EXPECT_EQ(scene.digitAt(160, 150, 10), 1);
  EXPECT_EQ(scene.digitAt(170, 150), 7);
}

TEST(AddDemonstration, ClearsTheWorkAreaAndPaintsTheBandWithTheProblemsTile) {
  FactsScene scene = pivolen();
  EXPECT_TRUE(scene.play(addDemonstration, 1, {{3, 2, 1, 2}}, " "));
  // Tile 2 is solid white; the first problem's pictures and line are gone.
  EXPECT_TRUE(scene.all(11, 51, 244, 54, 3));
  EXPECT_FALSE(scene.shows(scene.lesson.images.countPicture[1], 18, 83));
  EXPECT_EQ(scene.digitAt(160, 150), -1);
}

// Examples with help: two tries a digit, no tune for a miss.

TEST(AddExamples, AFirstMissAsksToTryAgainOnAnEmptyCell) {
  FactsScene scene = pivolen();
  EXPECT_FALSE(scene.play(addExamples, 2, {{2, 3}}, "7"));
  EXPECT_EQ(scene.text(6, 36, 3), "Try");
  EXPECT_EQ(scene.text(7, 35, 6), "again!");
  EXPECT_TRUE(scene.all(160, 150, 170, 161, 0));
  EXPECT_TRUE(scene.all(160, 162, 170, 163, 3));  // the cursor, drawn again
  for (const std::string& tune : scene.tunes()) EXPECT_NE(tune, wrongTune);
}

TEST(AddExamples, ASecondMissShowsTheRightDigitAfterASecondAndAHalf) {
  FactsScene scene = pivolen();
  EXPECT_FALSE(scene.play(addExamples, 2, {{2, 3}}, "78"));
  EXPECT_EQ(scene.digitAt(160, 150), 5);
  EXPECT_TRUE(scene.all(246, 39, 319, 55, 0));  // the message strip
  // 0.5 s before the cell is erased, 1.5 s more before the digit; then the banner's tune.
  const double shown = scene.timesOf("tune", rightTune).at(0) - scene.timesOf("key", "8").at(0);
  EXPECT_TRUE(testing::lastedPauses(shown, 2.0, 2));
  for (const std::string& tune : scene.tunes()) EXPECT_NE(tune, wrongTune);
}

TEST(AddExamples, TheNextProblemsDigitGetsTwoTriesAgain) {
  FactsScene scene = pivolen();
  EXPECT_FALSE(scene.play(addExamples, 2, {{2, 3}, {1, 1}}, "78 0"));
  EXPECT_EQ(scene.text(6, 36, 3), "Try");
  EXPECT_TRUE(scene.all(160, 150, 170, 161, 0));
}

struct TwoDigitCase {
  const char* keys;
  bool countShown;  // "Count!" before the second digit
  int firstShown;
  int secondShown;  // -1: the second digit is still awaited
};

class AddExamplesTwoDigits : public ::testing::TestWithParam<TwoDigitCase> {};

TEST_P(AddExamplesTwoDigits, AMissedFirstDigitIsFollowedByCountAndTwoTriesForTheSecond) {
  const TwoDigitCase c = GetParam();
  FactsScene scene = pivolen();
  scene.play(addExamples, 2, {{9, 9}}, c.keys);  // 18
  EXPECT_EQ(scene.text(7, 35, 6) == "Count!", c.countShown) << scene.text(7, 35, 6);
  EXPECT_EQ(scene.digitAt(160, 150, 10), c.firstShown);
  EXPECT_EQ(scene.digitAt(170, 150), c.secondShown);
}

INSTANTIATE_TEST_SUITE_P(Keys, AddExamplesTwoDigits,
                         ::testing::Values(TwoDigitCase{"1", false, 1, -1},     // no miss: no word
                                           TwoDigitCase{"21", true, 1, -1},     // one miss
                                           TwoDigitCase{"22", true, 1, -1},     // two misses
                                           TwoDigitCase{"2199", false, 1, 8},   // the second's own two tries
                                           TwoDigitCase{"218", false, 1, 8}));  // right at once

// Do it yourself: one try a digit, then a verdict.

TEST(AddDoItYourself, AWrongSecondDigitIsReplacedByTheRightTotal) {
  FactsScene scene = pivolen();
  EXPECT_FALSE(scene.play(addDoItYourself, 3, {{9, 9}}, "17"));
  EXPECT_EQ(scene.text(7, 36, 3), "Not");
  EXPECT_EQ(scene.text(8, 35, 6), "quite!");
  EXPECT_EQ(scene.digitAt(160, 150), 1);
  EXPECT_EQ(scene.digitAt(172, 150), 8);
  EXPECT_TRUE(scene.all(186, 150, 190, 163, 0));
  EXPECT_EQ(scene.text(4, 33, 4), "   0");
  const std::vector<std::string> tunes = scene.tunes();
  ASSERT_GE(tunes.size(), 2u);
  EXPECT_EQ(tunes[tunes.size() - 2], wrongTune);
  EXPECT_EQ(tunes.back(), rightTune);
}

TEST(AddDoItYourself, ARightAnswerIsScoredPraisedAndTheRightTuneSoundsTwice) {
  FactsScene scene = pivolen();
  EXPECT_FALSE(scene.play(addDoItYourself, 3, {{9, 9}}, "18"));
  EXPECT_EQ(scene.digitAt(160, 150), 1);
  EXPECT_EQ(scene.digitAt(171, 150), 8);
  EXPECT_EQ(scene.text(4, 33, 4), "   1");
  const std::vector<std::string> tunes = scene.tunes();
  ASSERT_GE(tunes.size(), 2u);
  EXPECT_EQ(tunes[tunes.size() - 2], rightTune);
  EXPECT_EQ(tunes.back(), rightTune);
  EXPECT_EQ(scene.lesson.state.tryCount, 1);
}

// The praise takes rows 7 and 8 from column 34 to 39, where the "Add!" prompt
// was: "job!" never keeps the prompt's last "!".
struct PraisedLoop {
  const char* name;
  FactRoutine loop;
  int option;
};

class AdditionPraise : public ::testing::TestWithParam<PraisedLoop> {};

TEST_P(AdditionPraise, BlanksThePromptItIsPrintedOver) {
  FactsScene scene = pivolen();
  std::vector<std::pair<std::string, std::string>> seen;  // rows 7 and 8, columns 34-39
  scene.platform.onEvent = [&](std::string_view event, std::string_view detail) {
    if (event == "tune" && detail == rightTune && scene.lesson.state.rightCount > static_cast<int>(seen.size()))
      seen.emplace_back(scene.text(7, 34, 6), scene.text(8, 34, 6));
  };
  const std::vector<testing::WantedFact> facts(12, {1, 1});
  std::string answers;
  for (std::size_t i = 0; i < facts.size(); ++i) answers += GetParam().option == 4 ? "2" : "2 ";
  scene.play(GetParam().loop, GetParam().option, facts, answers);

  ASSERT_EQ(seen.size(), facts.size());
  const std::set<std::pair<std::string, std::string>> allowed{
      {"      ", "Great!"}, {"Good  ", "job!  "}, {"Very  ", "good! "}, {"Nice  ", "work! "}};
  for (const auto& praise : seen) EXPECT_EQ(allowed.count(praise), 1u) << praise.first << "/" << praise.second;
  const std::pair<std::string, std::string> shortest{"Good  ", "job!  "};
  EXPECT_NE(std::find(seen.begin(), seen.end(), shortest), seen.end()) << "the short praise was never drawn";
}

INSTANTIATE_TEST_SUITE_P(Options, AdditionPraise,
                         ::testing::Values(PraisedLoop{"DoItYourself", addDoItYourself, 3},
                                           PraisedLoop{"SpeedDrill", addSpeedDrill, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Speed Drill: no pictures, no banner.

TEST(AddSpeedDrill, AWrongAnswerIsClearedAndTheTotalDrawnTwelvePixelsApart) {
  HeadlessOptions stopInTheLastPause;
  stopInTheLastPause.maxSeconds = 1.5;  // 0.7 s after the answer, then 2 s with the total shown
  FactsScene scene(pivolenProfile, stopInTheLastPause);
  EXPECT_FALSE(scene.play(addSpeedDrill, 4, {{9, 9}}, "17"));
  EXPECT_EQ(scene.text(7, 36, 3), "Not");
  EXPECT_EQ(scene.text(8, 35, 6), "quite!");
  EXPECT_EQ(scene.digitAt(150, 90), 1);
  EXPECT_EQ(scene.digitAt(162, 90), 8);
  EXPECT_TRUE(scene.all(176, 88, 200, 103, 0));  // nothing left of the typed 7 or its cursor
  EXPECT_EQ(scene.tunes().back(), wrongTune);
  EXPECT_EQ(scene.text(4, 33, 4), "   0");
}

TEST(AddSpeedDrill, RunsEveryProblemWithoutABannerAndCountsEachAsTried) {
  FactsScene scene = pivolen();
  EXPECT_TRUE(scene.play(addSpeedDrill, 4, {{2, 3, 1, 2}, {9, 9, 1, 2}, {4, 4, 1, 2}}, "5187"));
  EXPECT_EQ(scene.lesson.state.rightCount, 2);
  EXPECT_EQ(scene.lesson.state.tryCount, 3);
  EXPECT_TRUE(scene.all(0, 177, 319, 199, 0));  // no banner was ever drawn
  EXPECT_EQ(scene.digitAt(55, 90), -1);         // the last problem was cleared
  EXPECT_FALSE(scene.all(11, 51, 244, 54, 3));  // but the band keeps its stripes
}

}  // namespace
}  // namespace suite
