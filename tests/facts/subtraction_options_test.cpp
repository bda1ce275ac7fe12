// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/facts/subtraction_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/facts/facts_scene.h"

namespace suite {
namespace {

using testing::FactRoutine;
using testing::FactsScene;

// Plays the subtraction options on a headless screen and checks pixels, text, tunes and timing
// against what the child should meet. Each test builds a scene here, scripts the facts and keys,
// and lets play run until the problems end or a key is missing; a false result therefore usually
// means that the screen is frozen at the moment under test. A fact is given as two addends and
// shown as their total minus the second, so {7, 5} is 12 - 5 and its answer is 7. Tests that need
// the screen in mid-game hook onEvent and look whenever a tune is logged.
FactsScene pivosta(HeadlessOptions options = {}) { return FactsScene(pivostaProfile, options); }

// What is left of a picture taken away: its outline in the mark colour,
// exclusive-or the animal where the two crossed, and black inside.
bool showsTakenAway(const FactsScene& scene, const ImageBlock& picture, int mark, int x, int y) {
  for (int by = 0; by < picture.height(); ++by)
    for (int bx = 0; bx < picture.width(); ++bx) {
      // The outline is a rectangle one pixel wide, from column 1 to 29 and row 1 to 24 of the
      // picture's cell.
      const bool outline =
          ((bx == 1 || bx == 29) && by >= 1 && by <= 24) || ((by == 1 || by == 24) && bx >= 1 && bx <= 29);
      // Over black the outline shows the mark itself; over the animal the two mix, so mark 1 on
      // colour 3 leaves 2, and on colour 1 leaves 0.
      if (scene.pixel(x + bx, y + by) != (outline ? (mark ^ picture.pixel(bx, by)) : 0)) return false;
    }
  return true;
}

// Ties the kind a fact draws to the entry of countPicture that must appear and the colour of its
// outline. Kind and entry are not always the same number.
struct Kind {
  int pictureKind;
  int picture;
  int mark;
};

class TakeAway18Minus9 : public ::testing::TestWithParam<Kind> {};

TEST_P(TakeAway18Minus9, OutlinesAndRemovesTheFirstRowAndThreeOfTheSecond) {
  const Kind k = GetParam();
  FactsScene scene = pivosta();
  EXPECT_FALSE(scene.play(subtractExamples, 2, {{9, 9, k.pictureKind}}, ""));  // waits for the answer
  const ImageBlock& picture = scene.lesson.images.countPicture[static_cast<std::size_t>(k.picture)];
  for (int i = 0; i < 18; ++i) {
    // Cells fill rows of six. The last one taken away, i = 8, stands at 18 + 64 = 82 across and 58
    // + 25 = 83 down, the third of the second row.
    const int x = 18 + 32 * (i % 6), y = 58 + 25 * (i / 6);
    if (i < 9) {
      EXPECT_TRUE(showsTakenAway(scene, picture, k.mark, x, y)) << "cell " << i + 1;
    } else {
      EXPECT_TRUE(scene.shows(picture, x, y)) << "cell " << i + 1;
    }
  }
  EXPECT_EQ(scene.text(7, 30, 9), "Subtract!");
  // The second digit starts 10 pixels further right and covers the end of this cell, so only ten
  // columns are compared.
  EXPECT_EQ(scene.digitAt(50, 150, 10), 1);
  EXPECT_EQ(scene.digitAt(60, 150), 8);
  EXPECT_EQ(scene.digitAt(107, 150), 9);
  EXPECT_TRUE(scene.all(162, 162, 172, 163, 3));  // the cursor of the answer
}

// Kind 7 is the magenta dog here, never the turtle.
INSTANTIATE_TEST_SUITE_P(Kinds, TakeAway18Minus9,
                         ::testing::Values(Kind{1, 1, 1}, Kind{2, 2, 2}, Kind{5, 5, 1}, Kind{7, 1, 1}));

struct Paced {
  const char* name;
  FactRoutine loop;
  int option;
  // Seconds from one count tune to the next.
  double pace;
};

class SubtractionPictures : public ::testing::TestWithParam<Paced> {};

TEST_P(SubtractionPictures, ComeAndGoOneAtATimeEachWithTheCountTuneAndThePace) {
  FactsScene scene = pivosta();
  const ImageBlock& dog = scene.lesson.images.countPicture[1];
  const std::vector<Point> row{{18, 83}, {50, 83}, {82, 83}, {114, 83}};  // four make one row at y 83
  std::vector<std::string> seen;
  // Each count tune takes a snapshot of the row, so a picture has to be drawn, or taken away,
  // before its tune sounds. The hook holds references to row, dog and seen, which must outlive the
  // call of play.
  scene.platform.onEvent = [&](std::string_view event, std::string_view detail) {
    if (event != "tune" || detail != countTune) return;
    std::string state;
    // One character per place: 1 for a whole picture, x for one taken away, 0 for anything else.
    for (const Point& p : row)
      state += scene.shows(dog, p.x, p.y) ? '1' : showsTakenAway(scene, dog, 1, p.x, p.y) ? 'x' : '0';
    seen.push_back(state);
  };
  scene.play(GetParam().loop, GetParam().option, {{2, 2}}, "");  // 4 - 2

  // Four come from left to right, then two go, again from the left: 4 - 2.
  EXPECT_EQ(seen, (std::vector<std::string>{"1000", "1100", "1110", "1111", "x111", "xx11"}));
  const std::vector<double> times = scene.timesOf("tune", countTune);
  ASSERT_EQ(times.size(), 6u);
  // Step 4 is left out: it runs from the last picture shown to the first one taken away, and the
  // pace is checked only within each of the two runs.
  for (std::size_t i : {1u, 2u, 3u, 5u})
    EXPECT_TRUE(testing::lastedPauses(times[i] - times[i - 1], GetParam().pace, 1)) << i;
}

INSTANTIATE_TEST_SUITE_P(Options, SubtractionPictures,
                         ::testing::Values(Paced{"Demonstration", subtractDemonstration, 1, 1.0},
                                           Paced{"Examples", subtractExamples, 2, 0.25},
                                           Paced{"DoItYourself", subtractDoItYourself, 3, 0.25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SubtractDemonstration, EndsWithTheDifferenceAt160AndTheBannersTune) {
  FactsScene scene = pivosta();
  EXPECT_FALSE(scene.play(subtractDemonstration, 1, {{7, 5}}, ""));
  EXPECT_EQ(scene.digitAt(50, 150, 10), 1);
  EXPECT_EQ(scene.digitAt(60, 150), 2);
  EXPECT_TRUE(scene.all(82, 156, 93, 157, 3));  // minus
  EXPECT_EQ(scene.digitAt(107, 150), 5);
  EXPECT_TRUE(scene.all(132, 154, 143, 155, 3) && scene.all(132, 158, 143, 159, 3));
  // The demonstration writes its difference at x 160, while the digit the child types in the other
  // option loops of this layout stands at 162.
  EXPECT_EQ(scene.digitAt(160, 150), 7);
  // The demonstration has nobody to praise, so this tune comes from its banner, where play stops
  // for want of a key.
  EXPECT_EQ(scene.tunes().back(), rightTune);
  EXPECT_EQ(scene.lesson.state.rightCount, 0);
}

TEST(SubtractExamples, AFirstWrongAnswerSoundsTheWrongTuneAndAsksToTryAgain) {
  FactsScene scene = pivosta();
  EXPECT_FALSE(scene.play(subtractExamples, 2, {{7, 5}}, "3"));
  EXPECT_EQ(scene.text(7, 30, 10), "Try again!");
  // The wrong digit is wiped and the cursor below is back: the problem waits for a second try.
  EXPECT_TRUE(scene.all(162, 150, 172, 161, 0));
  EXPECT_TRUE(scene.all(162, 162, 172, 163, 3));
  EXPECT_EQ(scene.tunes().back(), wrongTune);
}

TEST(SubtractExamples, ASecondWrongAnswerShowsTheRightDigitAfterASecondAndAHalfAndClearsTheMessage) {
  FactsScene scene = pivosta();
  EXPECT_FALSE(scene.play(subtractExamples, 2, {{7, 5}}, "34"));  // stops at the banner
  std::vector<std::string> wrongs;
  for (const std::string& tune : scene.tunes())
    if (tune == wrongTune) wrongs.push_back(tune);
  EXPECT_EQ(wrongs.size(), 2u);
  EXPECT_EQ(scene.digitAt(162, 150), 7);
  EXPECT_TRUE(scene.all(230, 39, 319, 55, 0));
  // Two pauses make up the 2.0 seconds between the second wrong key and the banner, so up to four
  // ticks of lateness are allowed.
  EXPECT_TRUE(testing::lastedPauses(scene.platform.elapsedSeconds() - scene.timesOf("key", "4").at(0), 2.0, 2));
  EXPECT_EQ(scene.tunes().back(), wrongTune);  // the banner of this option is silent
}

TEST(SubtractExamples, ARightAnswerIsPraisedButNotCounted) {
  FactsScene scene = pivosta();
  EXPECT_FALSE(scene.play(subtractExamples, 2, {{7, 5}}, "7"));
  const std::string praise = scene.text(7, 30, 10);
  // Which praise comes is left to chance, so each of the four is accepted. The text is read ten
  // characters wide, which gives "Good job! " its closing blank.
  EXPECT_TRUE(praise == "Right on!!" || praise == "Good job! " || praise == "Very good!" || praise == "Nice work!")
      << praise;
  EXPECT_EQ(scene.lesson.state.rightCount, 0);
  // Only the praise's tune: the banner of this option is silent.
  EXPECT_EQ(scene.timesOf("tune", std::string(rightTune)).size(), 1u);
}

// "Good job!" is one letter shorter than the "Try again!" it replaces.
TEST(SubtractExamples, ThePraiseBlanksTheTryAgainItReplaces) {
  FactsScene scene = pivosta();
  std::vector<std::string> seen;  // row 7, columns 30-39
  scene.platform.onEvent = [&](std::string_view event, std::string_view detail) {
    // By the time the right tune sounds the praise is already on the screen, and as this option's
    // banner is silent, there is one entry for each problem.
    if (event == "tune" && detail == rightTune) seen.push_back(scene.text(7, 30, 10));
  };
  // Twelve problems give the short praise many chances to come up; the last check fails if it
  // never does.
  const std::vector<testing::WantedFact> facts(12, {7, 5});
  std::string answers;
  // For 12 - 5 the 1 is the miss, 7 the answer, and the space leaves the banner.
  for (std::size_t i = 0; i < facts.size(); ++i) answers += "17 ";  // a miss, then the answer
  scene.play(subtractExamples, 2, facts, answers);

  ASSERT_EQ(seen.size(), facts.size());
  // A letter left standing from "Try again!" would read "Good job!!", which is not in this set.
  const std::set<std::string> allowed{"Right on!!", "Good job! ", "Very good!", "Nice work!"};
  for (const std::string& praise : seen) EXPECT_EQ(allowed.count(praise), 1u) << praise;
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Good job! "), seen.end()) << "the short praise was never drawn";
}

TEST(SubtractDoItYourself, AWrongDigitStaysBesideTheFactForTwoSeconds) {
  FactsScene scene = pivosta();
  EXPECT_FALSE(scene.play(subtractDoItYourself, 3, {{7, 5}}, "3"));  // 12 - 5, stops at the banner
  EXPECT_EQ(scene.text(7, 30, 10), "12 - 5 = 7");
  EXPECT_EQ(scene.digitAt(162, 150), 3);
  EXPECT_EQ(scene.tunes().back(), wrongTune);
  // A single pause here, against two after a second miss in the examples.
  EXPECT_TRUE(testing::lastedPauses(scene.platform.elapsedSeconds() - scene.timesOf("key", "3").at(0), 2.0, 1));
  // The score is set to the right in four columns, and a wrong answer leaves it at 0.
  EXPECT_EQ(scene.text(4, 33, 4), "   0");
}

TEST(SubtractDoItYourself, ARightDigitIsScored) {
  FactsScene scene = pivosta();
  EXPECT_FALSE(scene.play(subtractDoItYourself, 3, {{7, 5}}, "7"));
  EXPECT_EQ(scene.text(4, 33, 4), "   1");
  EXPECT_EQ(scene.digitAt(162, 150), 7);
}

// Where each part of one drill line must stand. The x values are cell starts; the bars of the
// minus and equals signs begin 2 and 10 pixels further in, as the checks below add.
struct SpeedLine {
  int first, second;
  int left2;  // x of the minuend's second digit, -1 when it has one
  int minus, subtrahend, equals, answer;
};

class SubtractSpeedDrillLine : public ::testing::TestWithParam<SpeedLine> {};

TEST_P(SubtractSpeedDrillLine, MovesRightOfTheMinuendByItsDigits) {
  const SpeedLine c = GetParam();
  FactsScene scene = pivosta();
  EXPECT_FALSE(scene.play(subtractSpeedDrill, 4, {{c.first, c.second}}, ""));
  const int total = c.first + c.second;
  // A total is at most 9 + 9 = 18, so the first digit of a two-digit minuend can only be 1.
  EXPECT_EQ(scene.digitAt(55, 90, 10), total < 10 ? total : 1);
  if (c.left2 > 0) {
    EXPECT_EQ(scene.digitAt(c.left2, 90), total % 10);
  }
  EXPECT_TRUE(scene.all(c.minus + 2, 96, c.minus + 13, 97, 3));
  EXPECT_EQ(scene.digitAt(c.subtrahend, 90), c.second);
  EXPECT_TRUE(scene.all(c.equals + 10, 94, c.equals + 21, 95, 3) && scene.all(c.equals + 10, 98, c.equals + 21, 99, 3));
  EXPECT_TRUE(scene.all(c.answer, 102, c.answer + 10, 103, 3));
  EXPECT_TRUE(scene.all(c.answer, 90, c.answer + 13, 101, 0));
  EXPECT_EQ(scene.text(7, 30, 9), "Subtract!");
}

INSTANTIATE_TEST_SUITE_P(Minuends, SubtractSpeedDrillLine,
                         ::testing::Values(SpeedLine{2, 3, -1, 79, 103, 118, 158},
                                           SpeedLine{7, 5, 65, 89, 113, 128, 168}));

TEST(SubtractSpeedDrill, AWrongAnswerShowsTheFact) {
  HeadlessOptions stopInThePause;
  // The time limit stops the game during the pause after the wrong answer, while the fact is still
  // on the screen. Without it the drill, having no banner to wait at, would run on to its end.
  stopInThePause.maxSeconds = 0.6;
  FactsScene scene = pivosta(stopInThePause);
  EXPECT_FALSE(scene.play(subtractSpeedDrill, 4, {{7, 5}}, "3"));
  EXPECT_EQ(scene.text(7, 30, 10), "12 - 5 = 7");
  EXPECT_EQ(scene.digitAt(168, 90), 3);
  EXPECT_EQ(scene.tunes().back(), wrongTune);
}

TEST(SubtractSpeedDrill, PraisesEveryThirdRightAnswerWhileTheScoreMovesWithEach) {
  FactsScene scene = pivosta();
  std::vector<std::string> messages, scores;
  scene.platform.onEvent = [&](std::string_view event, std::string_view detail) {
    // Message and score are read as the right tune sounds, so the score must have moved before the
    // tune.
    if (event != "tune" || detail != rightTune) return;
    messages.push_back(scene.text(7, 30, 9));
    scores.push_back(scene.text(4, 33, 4));
  };
  // Each problem is 5 - 3 with picture kind 1 and tile 2; the answer is 2 every time.
  const std::vector<testing::WantedFact> facts(6, {2, 3, 1, 2});
  EXPECT_TRUE(scene.play(subtractSpeedDrill, 4, facts, "222222"));

  ASSERT_EQ(messages.size(), 6u);
  // Indexes 2 and 5 are the third and sixth right answers; at the others the prompt must still be
  // standing.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(messages[i] == "Subtract!", i != 2 && i != 5) << i << messages[i];
  EXPECT_EQ(scores, (std::vector<std::string>{"   1", "   2", "   3", "   4", "   5", "   6"}));
  EXPECT_EQ(scene.lesson.state.tryCount, 6);
  EXPECT_TRUE(scene.all(11, 51, 224, 54, 3));  // every problem ends with the band in its tile
}

// Two problems in a row, the first with tile 4, the second with tile 1: the
// band ends in the second problem's stripes, not the first's.
TEST(SubtractSpeedDrill, TheBandTakesTileOneAfterATileFourProblem) {
  FactsScene scene = pivosta();
  EXPECT_TRUE(scene.play(subtractSpeedDrill, 4, {{2, 3, 1, 4}, {2, 3, 1, 1}}, "22"));
  // Tile 1 shows as upright stripes, colour 3 in even columns and black in odd ones. Anything left
  // of tile 4 would break the pattern.
  for (int x = 11; x < 225; ++x) EXPECT_EQ(scene.pixel(x, 52), x % 2 == 0 ? 3 : 0) << x;
  // The same stripes must run down the left side of the band, from its top at y 51 to 139.
  for (int y = 51; y < 140; ++y)
    for (int x = 11; x < 15; ++x) EXPECT_EQ(scene.pixel(x, y), x % 2 == 0 ? 3 : 0) << x << "," << y;
}

}  // namespace
}  // namespace suite
