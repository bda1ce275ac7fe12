// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "lessons/long/column_display.h"
#include "tambel_rig.h"

namespace suite::testing {
namespace {

// Runs the four ways of working an addition with fixed problems and scripted keys, then reads
// messages, answer digits and counts from the rig. Option 1 works the problem itself, option 2
// corrects each digit as it is typed, and options 3 and 4 judge the finished answer and keep
// score. Most scripts stop short of the next key on purpose, so that the run halts there and the
// screen can be examined. Answers are typed from the ones, while answerRow lists them from column
// 0, with -1 where no digit stands.
AdditionProblem sum(int digitCount, std::vector<int> addends) { return makeAdditionProblem(digitCount, addends); }

// The messages leave out the moments when the row was blank. The answer has one entry more than
// the addends have digits, for the carry out.
struct DemonstrationCase {
  std::string name;
  std::vector<int> addends;
  std::vector<std::string> messages;  // the message row, in the order shown
  std::string carryRow;
  std::vector<int> answer;  // columns 0..D
};

class TambelDemonstration : public ::testing::TestWithParam<DemonstrationCase> {};

TEST_P(TambelDemonstration, WorksEveryColumnWithItsMessagesAndCarries) {
  const DemonstrationCase& t = GetParam();
  TambelRig rig(1, {sum(2, t.addends)}, "");
  rig.playUntilKeysRunOut();  // at the continue banner

  EXPECT_EQ(nonBlank(rig.platform.rowHistory(8)), t.messages);
  EXPECT_EQ(rig.row(11).substr(11), t.carryRow.substr(11)) << "right of the teacher with open arms";
  EXPECT_EQ(rig.answerRow(), t.answer);
  EXPECT_TRUE(rig.samePixels(10, 70, rig.lesson.images.teacherArmsOpen));
  EXPECT_TRUE(rig.blank(210, 70, 280, 156)) << "the pointing teacher should have gone";
}

// 5 + 7 = 12 writes 2 and puts a 1 over the tens, at text column 18. In the second problem 9 + 2 +
// 1 = 12 carries again, so another 1 stands at column 16 and becomes the hundreds digit.
INSTANTIATE_TEST_SUITE_P(
    Problems, TambelDemonstration,
    ::testing::Values(DemonstrationCase{"FortyFivePlusThirtySeven",
                                        {45, 37},
                                        {rowWith(16, "Add the ones column."), rowWith(20, "Carry the 1."),
                                         rowWith(16, "Add the tens column.")},
                                        rowWith(18, "1"),
                                        {-1, 8, 2}},
                      DemonstrationCase{"NinetyFivePlusTwentySeven",
                                        {95, 27},
                                        {rowWith(16, "Add the ones column."), rowWith(20, "Carry the 1."),
                                         rowWith(16, "Add the tens column."), rowWith(20, "Carry the 1."),
                                         rowWith(12, "Add the hundreds column.")},
                                        rowWith(16, "1 1"),
                                        {1, 2, 2}}),
    [](const auto& info) { return info.param.name; });

TEST(TambelDemonstration, PutsInTheCommaOfFourDigitNumbers) {
  TambelRig rig(1, {sum(4, {1234, 5678})}, "");
  rig.playUntilKeysRunOut();
  const ColumnLayout l = rig.layout();
  // 1234 + 5678 = 6912 has no carry out, so column 0 stays empty.
  EXPECT_EQ(rig.answerRow(), (std::vector<int>{-1, 6, 9, 1, 2}));
  EXPECT_TRUE(rig.answerCommaBefore(l, 2));
  const auto messages = nonBlank(rig.platform.rowHistory(8));
  EXPECT_NE(std::find(messages.begin(), messages.end(), rowWith(20, "Put in the comma.")), messages.end());
}

TEST(TambelExamplesWithHelp, ExplainsAWrongDigitWithTheCarryInAndWritesTheRightOne) {
  // Ones right (5), tens wrong (0 for 2), the carry out right (1).
  TambelRig rig(2, {sum(2, {58, 67})}, "501");
  rig.playUntilKeysRunOut();
  // Only the tens were answered wrongly, so theirs is the one explanation shown; its last 1 is the
  // carry from 8 + 7 = 15.
  EXPECT_EQ(nonBlank(rig.platform.rowHistory(22)), (std::vector<std::string>{rowWith(2, "5 + 6 + 1 = 12")}));
  // The typed 0 has given way to the right digit, 2.
  EXPECT_EQ(rig.answerRow(), (std::vector<int>{1, 2, 5}));
  EXPECT_EQ(nonBlank(rig.platform.rowHistory(8)).front(), rowWith(2, "Add the ones column."));
}

TEST(TambelExamplesWithHelp, IgnoresEscWhileWaitingForADigit) {
  TambelRig rig(2, {sum(2, {12, 34})}, "{esc}6{esc}4");
  rig.playUntilKeysRunOut();
  EXPECT_EQ(rig.answerRow(), (std::vector<int>{-1, 4, 6}));
  // An explanation here would mean that Esc had been judged as a wrong digit.
  EXPECT_EQ(nonBlank(rig.platform.rowHistory(22)), std::vector<std::string>{});
}

TEST(TambelStepByStep, TellsWhereTheCommaGoesInFourDigitProblems) {
  // The sum 6912 typed from the ones.
  TambelRig rig(3, {sum(4, {1234, 5678})}, "2196");
  rig.playUntilKeysRunOut();
  const ColumnLayout l = rig.layout();
  EXPECT_EQ(nonBlank(rig.platform.rowHistory(22)), (std::vector<std::string>{rowWith(2, "I'll put in the comma.")}));
  EXPECT_TRUE(rig.answerCommaBefore(l, 2));
  EXPECT_EQ(rig.lesson.state.rightCount, 1);
}

TEST(TambelStepByStep, KeepsAWrongDigitAndGivesTheCorrectAnswer) {
  TambelRig rig(3, {sum(2, {45, 37})}, "29");
  rig.playUntilKeysRunOut();
  // Unlike the examples with help, this way leaves the wrong 9 standing and gives the whole sum
  // once the answer is complete.
  EXPECT_EQ(rig.answerRow(), (std::vector<int>{-1, 9, 2}));
  EXPECT_EQ(rig.row(8), rowWith(2, "The correct answer is 82."));
  EXPECT_EQ(rig.lesson.state.rightCount, 0);
  // A wrong answer counts as a try as well.
  EXPECT_EQ(rig.lesson.state.tryCount, 1);
}

TEST(TambelStepByStep, EscStartsTheAnswerAgainWithoutInventingADigit) {
  // ESC while the tens column is lit, after the ones digit.
  TambelRig rig(3, {sum(2, {45, 37})}, "2{esc}");
  rig.playUntilKeysRunOut();
  const ColumnLayout l = rig.layout();
  EXPECT_EQ(rig.answerRow(), (std::vector<int>{-1, -1, -1}));
  // The message for the ones is back, so the next digit typed belongs to that column.
  EXPECT_EQ(rig.row(8), rowWith(2, "Add the ones column."));
  // digitAt gives -1 for a highlighted digit, so any other value shows that the tens have their
  // white digits back.
  for (int row = 1; row <= 2; ++row) EXPECT_NE(rig.digitAt(digitX(l, 1), rowY(l, row)), -1) << "tens white again";
  EXPECT_TRUE(rig.samePixels(l.teacherX, l.teacherY, rig.lesson.images.teacherPointing));
}

TEST(TambelStepByStep, AfterEscOnlyTheNewDigitsAreJudged) {
  // Three digits are typed for two columns. The 2 before Esc must be dropped, or the answer would
  // be judged from the wrong digits.
  TambelRig rig(3, {sum(2, {45, 37})}, "2{esc}28");
  rig.playUntilKeysRunOut();
  EXPECT_EQ(rig.answerRow(), (std::vector<int>{-1, 8, 2}));
  EXPECT_EQ(rig.lesson.state.rightCount, 1);
  // Starting again belongs to the same try.
  EXPECT_EQ(rig.lesson.state.tryCount, 1);
}

TEST(TambelAnswersOnly, EscClearsTheAnswerRowAndStartsAgainAtTheOnes) {
  TambelRig rig(4, {sum(2, {45, 37})}, "1{esc}");
  rig.playUntilKeysRunOut();
  const ColumnLayout l = rig.layout();
  EXPECT_EQ(rig.answerRow(), (std::vector<int>{-1, -1, -1}));
  // The area covers the 12 pixel rows of the answer digits and ends just above the cursor line,
  // which is checked next.
  EXPECT_TRUE(rig.blank(0, l.answerY, l.teacherX - 1, l.answerY + 11));
  EXPECT_EQ(rig.console.pixel(answerCellX(l, 2), l.answerY + 12), 3) << "the cursor is back under the ones";
  EXPECT_EQ(rig.row(23).substr(6, 27), "Press <ESC> to start again.");
  // The clearing has to stop left of teacherX, or it would cut into the picture.
  EXPECT_TRUE(rig.samePixels(l.teacherX, l.teacherY, rig.lesson.images.teacherPointing)) << "the teacher stays whole";
}

// The message row is compared only when the answer is wrong, so the right cases leave it empty.
struct AnswersOnlyCase {
  std::string name;
  std::vector<int> addends;
  int digitCount;
  std::string keys;
  int rightCount;
  std::string messageRow;
};

class TambelAnswersOnly : public ::testing::TestWithParam<AnswersOnlyCase> {};

TEST_P(TambelAnswersOnly, JudgesTheTypedAnswer) {
  const AnswersOnlyCase& t = GetParam();
  TambelRig rig(4, {sum(t.digitCount, t.addends)}, t.keys);
  rig.playUntilKeysRunOut();
  EXPECT_EQ(rig.lesson.state.rightCount, t.rightCount);
  EXPECT_EQ(rig.lesson.state.tryCount, 1);
  if (t.rightCount == 0) {
    // The message row depends on the number of addends, so it is asked for and not fixed at 8.
    EXPECT_EQ(rig.row(additionMessageRow(rig.lesson.state.addendCount)), t.messageRow);
  }
  EXPECT_TRUE(rig.blank(0, 160, 319, 176)) << "the notice is cleared before the banner";
  // No comma anywhere in an answer row of two or three digit numbers.
  const ColumnLayout l = rig.layout();
  // Starts at column 0 to include a carry out: 999 + 999 gives the four digits 1998, yet the
  // answer row gets no comma, although the message writes 1,998.
  for (int c = 0; c <= t.digitCount; ++c)
    EXPECT_TRUE(rig.blank(answerCellX(l, c) - 3, l.answerY + 9, answerCellX(l, c) - 1, l.answerY + 16)) << c;
}

// 999 + 999 takes four keys, since the carry out has a column of its own; 1998 is typed 8991. The
// first case drops its 1 with Esc and then answers 82.
INSTANTIATE_TEST_SUITE_P(
    Answers, TambelAnswersOnly,
    ::testing::Values(AnswersOnlyCase{"RightAfterEsc", {45, 37}, 2, "1{esc}28", 1, ""},
                      AnswersOnlyCase{"Wrong", {45, 37}, 2, "99", 0, rowWith(2, "The correct answer is 82.")},
                      AnswersOnlyCase{"RightWithCarryOut", {999, 999}, 3, "8991", 1, ""},
                      AnswersOnlyCase{
                          "WrongWithCarryOut", {999, 999}, 3, "0000", 0, rowWith(2, "The correct answer is 1,998.")}),
    [](const auto& info) { return info.param.name; });

// Three problems: right, wrong, right. The keys are the same in both scored ways.
class TambelScoredCounting : public ::testing::TestWithParam<int> {};

// 28 answers 82 and 64 answers 46, both right, while 99 is wrong. The spaces take the game past
// the first two banners.
TEST_P(TambelScoredCounting, CountsEveryProblemPosedAndEveryRightOne) {
  const std::vector<AdditionProblem> posed = {sum(2, {45, 37}), sum(2, {45, 37}), sum(2, {12, 34})};
  TambelRig rig(GetParam(), posed, "28 99 64");
  rig.playUntilKeysRunOut();  // at the third banner
  EXPECT_EQ(rig.lesson.state.rightCount, 2);
  EXPECT_EQ(rig.lesson.state.tryCount, 3);
  EXPECT_EQ(rig.row(4).substr(32, 4), "   2");
}

TEST_P(TambelScoredCounting, EscAtABannerCountsTheProblemsReachedSoFar) {
  const std::vector<AdditionProblem> posed = {sum(2, {45, 37}), sum(2, {45, 37}), sum(2, {12, 34})};
  TambelRig rig(GetParam(), posed, "28 99{esc}");
  // Esc at a banner leaves the option by an exception, but the counts in the lesson state remain
  // and can be read afterwards.
  EXPECT_THROW(rig.play(), GameAbandoned);
  EXPECT_EQ(rig.lesson.state.rightCount, 1);
  EXPECT_EQ(rig.lesson.state.tryCount, 2);
}

// Options 3 and 4 take the same digits in the same order, so one script serves both.
INSTANTIATE_TEST_SUITE_P(Options, TambelScoredCounting, ::testing::Values(3, 4));

TEST(TambelOptions, NoProblemsRunsNothing) {
  for (int option = 1; option <= 4; ++option) {
    TambelRig rig(option, {sum(2, {45, 37})}, "");
    // With no keys in the script, any wait for one would end the test with an exception. play()
    // has to return by itself and leave the one problem in the list.
    rig.lesson.state.problemCount = 0;
    rig.play();
    EXPECT_FALSE(rig.problems.usedUp()) << option;
  }
}

}  // namespace
}  // namespace suite::testing
