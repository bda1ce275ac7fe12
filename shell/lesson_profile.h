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

struct LessonProfile {
  std::string_view programName;  // as the suite knows it: "pivolen"
  int restartPeriod;             // a full start-up every 4th game (TAMSIK 5th)
  bool clearsAtStartUp;          // TAMSIK relies on the mode set instead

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

  std::string_view countRangeDash;      // "-", TAMSIK " - "
  std::string_view anyoneElseQuestion;  // TAMSIK's has a trailing blank

  // Text tables that differ.
  std::array<std::string_view, 4> optionNames;
  PraiseStyle praiseStyle;
  std::array<std::string_view, 4> praiseTop;
  std::array<std::string_view, 4> praiseBottom;
  std::array<std::string_view, 4> praiseWords;

  // Right answers: PIVOSTA counts, shows and scores only in options 3 and 4,
  // and in option 4 praises only every third right answer.
  bool countsOnlyWhenScored;
  int speedDrillPraiseEvery;  // 1: every right answer

  // Work screen.
  bool hasWorkFrame;
  int frameOuterRight, frameInnerRight;  // work frame boxes
  int workAreaRight, sideStripLeft;      // clearWorkArea
  int scorePanelShift;                   // TAMSIK 8
  int scoreColumn;                       // 33, TAMSIK 34

  // Continue banner.
  bool bannerRedrawnWhileScoreZero;  // all but PIVOSTA
  // The banner plays rightTune when option lies in this range: 0-2 (the
  // instructions and the unscored options), PIVOSTA only in option 1.
  int bannerTuneFirstOption, bannerTuneLastOption;
  bool bannerSavedAfterEach;  // PIVOSTA

  bool buildsCountPictures;    // the facts lessons
  bool buildsArmsOpenTeacher;  // the long lessons
};

// The lesson's own routines, supplied by the lesson when it is built. A lesson
// without them runs its flow and poses no problem.
struct LessonRoutines {
  void (*problemSizeQuestions)(Lesson&) = nullptr;  // after the names: the long lessons
  void (*dispatch)(Lesson&) = nullptr;              // runs the chosen option
};

extern const LessonProfile pivolenProfile;
extern const LessonProfile pivostaProfile;
extern const LessonProfile tambelProfile;
extern const LessonProfile tamsikProfile;

}  // namespace suite
