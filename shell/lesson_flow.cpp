// SPDX-License-Identifier: GPL-3.0-or-later
// The spine of every lesson: games one after another, each from the title
// screen through the names, the option menu and the count to the problems,
// each worked by the option's routine, and then the report.
#include "shell/shell.h"

namespace suite {

namespace {

void putTeacherAt(Lesson& lesson, const std::optional<Point>& place) {
  if (place) putTeacher(lesson, place->x, place->y);
}

void askNames(Lesson& lesson) {
  Console& console = lesson.console;
  LessonState& state = lesson.state;
  // A player who leaves with ESC here leaves no name, not the last player's.
  state.firstName.clear();
  state.lastName.clear();
  clearFromRow(lesson, 8);
  putTeacherAt(lesson, lesson.profile.teacherAtNames);
  console.moveCursor(9, 2);
  // TRANSLATORS: at column 2, the name typed after it (up to 9 letters): at most 29 characters.
  console.printText(tr("What's your first name? "));
  state.firstName = enterName(lesson, 9);
  // Two letters may be initials, typed as the child wants them.
  if (state.firstName.size() > 2) state.firstName = capitalizeName(state.firstName);
  console.moveCursor(11, 2);
  // TRANSLATORS: at column 2, the name typed after it (up to 10 letters): at most 28 characters.
  console.printText(tr("And your last name? "));
  state.lastName = enterName(lesson, 10);
}

void chooseOption(Lesson& lesson) {
  Console& console = lesson.console;
  const LessonTables& tables = lesson.state.tables;
  console.moveCursor(13, 2);
  // TRANSLATORS: at column 2, above the list of options: at most 39 characters.
  console.printLine(tr("Which option do you want:"));
  for (std::size_t i = 0; i < 4; ++i) {
    console.moveCursor(15 + static_cast<int>(i), 5);
    console.printLine(tables.optionLabels[i] + tables.optionNames[i]);
  }
  console.moveCursor(20, 2);
  // TRANSLATORS: at column 2, the digit typed after it: at most 37 characters.
  console.printText(tr("Your choice? (1-4) "));
  lesson.state.option = readOption(lesson);
  console.printLine(std::to_string(lesson.state.option));
}

void prepareWorkScreen(Lesson& lesson) {
  clearFromRow(lesson, 6);
  if (lesson.profile.hasWorkFrame) drawWorkFrame(lesson);
  if (lesson.state.option >= 3) drawScorePanel(lesson);
}

}  // namespace

void playGame(Lesson& lesson) {
  Console& console = lesson.console;
  LessonState& state = lesson.state;
  const LessonProfile& profile = lesson.profile;

  clearAndEmblem(lesson);
  console.moveCursor(profile.titleRow, profile.titleColumn);
  console.printLine(profile.title);
  drawTitleBox(lesson);
  putTeacherAt(lesson, profile.teacherOnTitle);

  if (!state.replayed) {
    putTeacherAt(lesson, profile.teacherAtInstructionsQuestion);
    console.moveCursor(9, 2);
    // TRANSLATORS: a yes/no question at column 2, the key's echo after it: at most 37 characters. Name the
    // language's own keys for yes and no, as the messages "Y" and "N" give them.
    console.printText(tr("Do you want instructions (Y/N)? "));
    if (askYesNo(lesson)) showInstructions(lesson);
  }

  // A game left with ESC before a first name was given has no name to keep.
  if (state.samePlayer && !state.firstName.empty()) {
    putTeacherAt(lesson, profile.teacherForSamePlayer);
  } else {
    askNames(lesson);
  }

  const LessonRoutines& routines = profile.routines;
  if (routines.problemSizeQuestions) routines.problemSizeQuestions(lesson);

  chooseOption(lesson);
  readProblemCount(lesson);
  prepareWorkScreen(lesson);

  const int option = state.option;
  if (option >= 1 && option <= 4)
    if (const ProblemRoutine work = routines.options[static_cast<std::size_t>(option - 1)]) playProblems(lesson, work);
}

void playProblems(Lesson& lesson, const std::function<void(Lesson&)>& workProblem) {
  LessonState& state = lesson.state;
  for (int k = 1; k <= state.problemCount; ++k) {
    if (state.option >= 3) state.tryCount += 1;
    workProblem(lesson);
  }
}

void runLesson(Console& console, const LessonProfile& profile) {
  Lesson lesson{console, profile};
  for (;;) {
    restartTest(lesson);
    lesson.state.gameBegan = console.platform().timeOfDay();
    LessonState& state = lesson.state;
    state.leftByEsc = false;
    state.problems.clear();
    state.problemsJudged = 0;
    state.gameKept = false;
    try {
      playGame(lesson);
    } catch (const GameAbandoned&) {
      // The counts reached so far are the game's result.
      state.leftByEsc = true;
    } catch (const SuiteStop&) {
      // The last answer given, the game is the child's even if its report never shows.
      keepGameIfFinal(lesson);
      throw;
    }
    report(lesson);
  }
}

}  // namespace suite
