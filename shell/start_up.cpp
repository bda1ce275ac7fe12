// SPDX-License-Identifier: GPL-3.0-or-later
// The restart test, the full start-up with its text tables, and the tunes.
#include <string>

#include "images/catalogue.h"
#include "shell/shell.h"

namespace suite {

namespace {

constexpr std::string_view optionLabels[4] = {"1. ", "2. ", "3. ", "4. "};

constexpr std::string_view optionDescriptions[12] = {
    "With the demonstration you can learn by just watching what I do.",
    "You may see up to 5 problems at a time.",
    "This option may be repeated as often as you wish.",
    "A tutorial is given in this option.",
    "I will \"walk you through\" the procedures and make sure you get the correct answer.",
    "This option is not scored.",
    "I will help you by reminding you of the steps if you choose this option.",
    "When you finish the problem I will tell you if it is correct.",
    "Your score will be kept in this option.",
    "Pick this option when you are sure you know how to do the problems.",
    "You may have as many as 20 problems with this option.",
    "I will keep your score.",
};

constexpr std::string_view columnNames[6] = {"ones",      "tens",          "hundreds",
                                             "thousands", "ten-thousands", "hundred-thousands"};

// The lesson's tables, in the order the lesson has always read them.
void readTables(Lesson& lesson) {
  LessonTables& tables = lesson.state.tables;
  const LessonProfile& profile = lesson.profile;
  for (std::size_t i = 0; i < 4; ++i) tables.optionNames[i] = profile.optionNames[i];
  for (std::size_t i = 0; i < 4; ++i) tables.optionLabels[i] = optionLabels[i];
  for (std::size_t i = 0; i < 12; ++i) tables.optionDescriptions[i] = optionDescriptions[i];
  for (std::size_t i = 0; i < 4; ++i) {
    tables.praiseTop[i] = profile.praiseTop[i];
    tables.praiseBottom[i] = profile.praiseBottom[i];
    tables.praiseWords[i] = profile.praiseWords[i];
  }
  const auto comma = images::commaMarkValues();
  for (std::size_t i = 0; i < tables.commaMarkValues.size() && i < comma.size(); ++i)
    tables.commaMarkValues[i] = comma[i];
  for (std::size_t i = 0; i < 6; ++i) tables.columnNames[i] = columnNames[i];
  tables.columnSuffix = " column.";
}

}  // namespace

void restartTest(Lesson& lesson) {
  const LessonState& state = lesson.state;
  if (state.replayed && state.gameCount < lesson.profile.restartPeriod) return;
  startUp(lesson);
}

void startUp(Lesson& lesson) {
  Console& console = lesson.console;
  lesson.state = LessonState{};
  // The colour-off mode first, so that the colour mode is a fresh mode set.
  console.setGraphicsMode(false);
  console.setGraphicsMode(true);
  console.seedRandom(console.secondsSinceMidnight());
  if (lesson.profile.clearsAtStartUp) console.clearScreen();
  readTables(lesson);
}

void playRightTune(Lesson& lesson) { lesson.console.playTune(rightTune); }
void playWrongTune(Lesson& lesson) { lesson.console.playTune(wrongTune); }
void playCountTune(Lesson& lesson) { lesson.console.playTune(countTune); }

}  // namespace suite
