// Right answers, the report at the end of a game, the play-again questions
// and the hand-back to the menu program.
#include <string>

#include "shell/shell.h"

namespace suite {

namespace {

// A count in the sentence always has a blank in front of it.
std::string spaced(int number) { return " " + std::to_string(number); }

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

void showPraise(Lesson& lesson, std::size_t entry) {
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
      const int row = state.layout.messageRow;
      for (int column = 1; column <= 20 - static_cast<int>(praise.size()); ++column) {
        blankLine(lesson);
        console.moveCursor(row, column);
        console.printLine(praise);
      }
      break;
    }
  }
}

}  // namespace

void rightAnswer(Lesson& lesson) {
  if (counts(lesson)) lesson.state.rightCount += 1;
  const auto entry = static_cast<std::size_t>(lesson.console.randomFraction() * 4);
  showPraise(lesson, entry);
  if (counts(lesson)) showScore(lesson);
  playRightTune(lesson);
}

void report(Lesson& lesson) {
  Console& console = lesson.console;
  LessonState& state = lesson.state;
  TextLayout& layout = state.layout;

  // 100 x right first, so that an exact half such as 12.5 is exact in floating
  // point too and always rounds up.
  if (state.tryCount != 0) state.percent = static_cast<int>(100.0 * state.rightCount / state.tryCount + 0.5);
  console.platform().trace("report", std::to_string(state.rightCount) + " " + std::to_string(state.tryCount) + " " +
                                         std::to_string(state.percent));
  clearFromRow(lesson, 6);
  if (const auto& place = lesson.profile.teacherAtReport) putTeacher(lesson, place->x, place->y);
  if (state.tryCount != 0) {
    const std::string sentence = "You got" + spaced(state.rightCount) + " right in" + spaced(state.tryCount) +
                                 " tries, " + state.firstName + ".  That's" + spaced(state.percent) + "%.";
    layout.wrapWidth = 20;
    layout.textRow = 12;
    layout.leftColumn = 2;
    layout.doubleSpacing = 1;
    printWrapped(lesson, sentence);
  }

  console.moveCursor(17, 2);
  console.printText("Do you want to play again? ");
  askYesNo(lesson);
  state.samePlayer = 0;
  state.bannerSaved = 0;
  state.tryCount = 0;
  state.rightCount = 0;
  state.replayed = 1;
  state.gameCount += 1;
  if (lastKeyIsYes(lesson)) {
    state.samePlayer = 1;
    return;
  }

  console.moveCursor(19, 2);
  console.printText(lesson.profile.anyoneElseQuestion);
  askYesNo(lesson);
  if (lastKeyIsYes(lesson)) return;

  console.moveCursor(25, 1);
  console.printText("Loading Menu...");
  console.runProgram("quorix");
}

}  // namespace suite
