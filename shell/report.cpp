// SPDX-License-Identifier: GPL-3.0-or-later
// Right answers, the report at the end of a game, the play-again questions
// and the hand-back to the menu program.
#include <string>

#include "shell/shell.h"

namespace suite {

namespace {

bool counts(const Lesson& lesson) { return !lesson.profile.countsOnlyWhenScored || lesson.state.option >= 3; }

// A prompt such as "Add!" or "Try again!" may still stand where the praise
// goes, and a shorter praise would keep its tail ("job!!"): the cells up to
// column 39, the last any line uses, are blanked first.
void printPraiseLine(Console& console, int row, int column, std::string_view praise) {
  console.moveCursor(row, column);
  console.printText(std::string(static_cast<std::size_t>(40 - column), ' '));
  console.moveCursor(row, column);
  console.printLine(praise);
}

void showPraise(Lesson& lesson, std::size_t entry, int row, int column) {
  Console& console = lesson.console;
  LessonState& state = lesson.state;
  switch (lesson.profile.praiseStyle) {
    case PraiseStyle::twoLines:
      printPraiseLine(console, 7, 34, state.tables.praiseTop[entry]);
      printPraiseLine(console, 8, 34, state.tables.praiseBottom[entry]);
      break;
    case PraiseStyle::oneLine:
      if (state.option == 4 && state.rightCount % lesson.profile.speedDrillPraiseEvery != 0) break;
      printPraiseLine(console, 7, 30, state.tables.praiseWords[entry]);
      break;
    case PraiseStyle::sliding: {
      const std::string& praise = state.tables.praiseWords[entry];
      for (int c = 1; c <= 20 - static_cast<int>(praise.size()); ++c) {
        blankLine(lesson, row, column);
        console.moveCursor(row, c);
        console.printLine(praise);
      }
      break;
    }
  }
}

}  // namespace

void rightAnswer(Lesson& lesson, int messageRow, int messageColumn) {
  if (counts(lesson)) lesson.state.rightCount += 1;
  const auto entry = static_cast<std::size_t>(lesson.console.randomFraction() * 4);
  showPraise(lesson, entry, messageRow, messageColumn);
  if (counts(lesson)) showScore(lesson);
  playRightTune(lesson);
}

void report(Lesson& lesson) {
  Console& console = lesson.console;
  LessonState& state = lesson.state;

  const int percent = percentRight(state);
  console.platform().trace(TraceEvent::report, std::to_string(state.rightCount) + " " + std::to_string(state.tryCount) +
                                                   " " + std::to_string(percent));
  clearFromRow(lesson, 6);
  if (const auto& place = lesson.profile.teacherAtReport) putTeacher(lesson, place->x, place->y);
  if (state.tryCount != 0) {
    // TRANSLATORS: the report, wrapped at 20 columns: {1} right answers, {2} problems tried, {3} the child's
    // first name, {4} the percent right.
    const std::string sentence = filled(
        tr("You got {1} right in {2} tries, {3}.  That's {4}%."),
        {std::to_string(state.rightCount), std::to_string(state.tryCount), state.firstName, std::to_string(percent)});
    printWrapped(lesson, sentence, {12, 2, 20, true});
  }

  console.moveCursor(17, 2);
  // TRANSLATORS: a yes/no question at column 2, the key's echo after it: at most 37 characters.
  console.printText(tr("Do you want to play again? "));
  keepGame(lesson);
  const bool again = askYesNo(lesson);
  state.samePlayer = false;
  state.bannerSaved = false;
  state.tryCount = 0;
  state.rightCount = 0;
  state.replayed = true;
  state.gameCount += 1;
  if (again) {
    state.samePlayer = true;
    return;
  }

  console.moveCursor(19, 2);
  console.printText(tr(lesson.profile.anyoneElseQuestion));
  if (askYesNo(lesson)) return;

  console.moveCursor(25, 1);
  // TRANSLATORS: on the last row, from column 1, as the menu program is started: at most 39 characters.
  console.printText(tr("Loading Menu..."));
  console.runProgram("quorix");
}

}  // namespace suite
