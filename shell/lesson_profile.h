// SPDX-License-Identifier: GPL-3.0-or-later
// Everything that differs between the four lessons, as one constant profile
// each; the shell reads these values instead of asking which lesson it runs.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "shell/lesson_state.h"

namespace suite {

struct Point {
  int x;
  int y;
};

enum class PraiseStyle {
  twoLines,  // praiseTop / praiseBottom at rows 7 and 8, column 34
  oneLine,   // praiseWords at row 7, column 30
  sliding,   // praiseWords sliding along the message row to column 19
};

// One problem of an option, from posing it to its end. The shell runs the
// game's problems and counts the tries; a routine only works its problem.
using ProblemRoutine = void (*)(Lesson&);

// The lesson's own routines. A lesson without them runs its flow and poses no problem.
struct LessonRoutines {
  void (*problemSizeQuestions)(Lesson&) = nullptr;  // after the names
  std::array<ProblemRoutine, 4> options{};          // options 1-4
};

struct LessonProfile {
  std::string_view programName;  // as the suite knows it: "pivolen"
  int restartPeriod;             // the game that starts with a full start-up again
  bool clearsAtStartUp;          // or relies on the mode set having cleared it

  // Title screen.
  std::string_view title;
  int titleRow, titleColumn;
  int titleBoxLeft, titleBoxRight, titleBoxTop;

  // Where teacherPointing is put during the flow; nothing where it is not.
  std::optional<Point> teacherOnTitle;  // every title screen
  std::optional<Point> teacherAtInstructionsQuestion;
  std::optional<Point> teacherAtNames;        // with the name questions
  std::optional<Point> teacherForSamePlayer;  // names skipped
  std::optional<Point> teacherAtReport;

  std::string_view countRangeDash;  // between the lowest and the highest count
  std::string_view anyoneElseQuestion;

  // Text tables that differ.
  std::array<std::string_view, 4> optionNames;
  PraiseStyle praiseStyle;
  std::array<std::string_view, 4> praiseTop;
  std::array<std::string_view, 4> praiseBottom;
  std::array<std::string_view, 4> praiseWords;

  // Right answers: counted, shown and scored in every option or only in the
  // scored ones (3 and 4); praised in option 4 every so many right answers.
  bool countsOnlyWhenScored;
  int speedDrillPraiseEvery;  // 1: every right answer

  // Work screen.
  bool hasWorkFrame;
  int frameOuterRight, frameInnerRight;  // work frame boxes
  int workAreaRight, sideStripLeft;      // clearWorkArea
  int scorePanelShift;                   // pixels right of the usual place
  int scoreColumn;                       // of the word SCORE and the number

  // Continue banner.
  bool bannerRedrawnWhileScoreZero;  // drawn afresh, not put back, while nothing is scored
  // The banner plays rightTune when option lies in this range; option 0 is
  // the instructions, before any option is chosen.
  int bannerTuneFirstOption, bannerTuneLastOption;
  bool bannerSavedAfterEach;  // counted as captured after every banner, whatever the score

  bool buildsCountPictures;
  bool buildsArmsOpenTeacher;

  // A long lesson's operation, whose procedural mistakes the record names in
  // a wrong answer; nothing for the facts lessons.
  std::optional<Operation> longOperation;

  LessonRoutines routines;
};

}  // namespace suite
