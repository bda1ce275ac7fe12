// SPDX-License-Identifier: GPL-3.0-or-later
// The restart test, the full start-up with its text tables, and the tunes.
#include <string>

#include "images/catalogue.h"
#include "shell/shell.h"

namespace suite {

namespace {

constexpr std::string_view optionLabels[4] = {"1. ", "2. ", "3. ", "4. "};

// TRANSLATORS: the instruction pages, three descriptions to an option's page, each wrapped at 28 columns;
// a page's three must fit above the banner at the foot of the screen (single-spaced if need be).
constexpr std::string_view optionDescriptions[12] = {
    marked("With the demonstration you can learn by just watching what I do."),
    marked("You may see up to 5 problems at a time."),
    marked("This option may be repeated as often as you wish."),
    marked("A tutorial is given in this option."),
    marked("I will \"walk you through\" the procedures and make sure you get the correct answer."),
    marked("This option is not scored."),
    marked("I will help you by reminding you of the steps if you choose this option."),
    marked("When you finish the problem I will tell you if it is correct."),
    marked("Your score will be kept in this option."),
    marked("Pick this option when you are sure you know how to do the problems."),
    marked("You may have as many as 20 problems with this option."),
    marked("I will keep your score."),
};

// The long lessons' columns as "Add the {1} column." and "Subtract the {1}
// column." name them, and as "Borrow from the {1}." does: a language may
// need another form of the word there.
constexpr TextInContext columnNames[6] = {
    markedc("a column to work", "ones"),          markedc("a column to work", "tens"),
    markedc("a column to work", "hundreds"),      markedc("a column to work", "thousands"),
    markedc("a column to work", "ten-thousands"), markedc("a column to work", "hundred-thousands")};
constexpr TextInContext borrowColumnNames[6] = {
    markedc("a column to borrow from", "ones"),          markedc("a column to borrow from", "tens"),
    markedc("a column to borrow from", "hundreds"),      markedc("a column to borrow from", "thousands"),
    markedc("a column to borrow from", "ten-thousands"), markedc("a column to borrow from", "hundred-thousands")};

// The lesson's tables, in the order the lesson has always read them.
void readTables(Lesson& lesson) {
  LessonTables& tables = lesson.state.tables;
  const LessonProfile& profile = lesson.profile;
  for (std::size_t i = 0; i < 4; ++i) tables.optionNames[i] = tr(profile.optionNames[i]);
  for (std::size_t i = 0; i < 4; ++i) tables.optionLabels[i] = optionLabels[i];
  for (std::size_t i = 0; i < 12; ++i) tables.optionDescriptions[i] = tr(optionDescriptions[i]);
  for (std::size_t i = 0; i < 4; ++i) {
    tables.praiseTop[i] = tr(profile.praiseTop[i]);
    tables.praiseBottom[i] = tr(profile.praiseBottom[i]);
    tables.praiseWords[i] = tr(profile.praiseWords[i]);
  }
  const auto comma = images::commaMarkValues();
  for (std::size_t i = 0; i < tables.commaMarkValues.size() && i < comma.size(); ++i)
    tables.commaMarkValues[i] = comma[i];
  for (std::size_t i = 0; i < 6; ++i) {
    tables.columnNames[i] = tr(columnNames[i]);
    tables.borrowColumnNames[i] = tr(borrowColumnNames[i]);
  }
}

}  // namespace

void restartTest(Lesson& lesson) {
  const LessonState& state = lesson.state;
  // Both conditions are needed to skip: without a finished game behind it, the lesson starts up
  // whatever the count says.
  if (state.replayed && state.gameCount < lesson.profile.restartPeriod) return;
  startUp(lesson);
}

void startUp(Lesson& lesson) {
  Console& console = lesson.console;
  // Replaces the whole state, so the scores, the game count, samePlayer and the text tables go
  // together; readTables must therefore come after this line. The pause flag goes too.
  lesson.state = LessonState{};
  // The colour-off mode first, so that the colour mode is a fresh mode set.
  console.setGraphicsMode(false);
  console.setGraphicsMode(true);
  // The clock seeds the generator from which rightAnswer draws its praise.
  console.seedRandom(console.secondsSinceMidnight());
  if (lesson.profile.clearsAtStartUp) console.clearScreen();
  readTables(lesson);
}

void playRightTune(Lesson& lesson) { lesson.console.playTune(rightTune); }
void playWrongTune(Lesson& lesson) { lesson.console.playTune(wrongTune); }
void playCountTune(Lesson& lesson) { lesson.console.playTune(countTune); }

}  // namespace suite
