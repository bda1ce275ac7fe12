// SPDX-License-Identifier: GPL-3.0-or-later
// TAMSIK, long subtraction: its profile, the digit-count question and its routines.
#include "lessons/long/game_steps.h"
#include "lessons/long/long_lessons.h"
#include "lessons/long/long_texts.h"
#include "lessons/long/problem_words.h"
#include "lessons/long/tamsik_options.h"
#include "shell/shell.h"

namespace suite {

namespace {

// Only the digit count is asked, since a subtraction always has two rows of numbers. It stays in
// the lesson state for poseAndWork, which needs it before any problem can be drawn.
void askTamsikProblemSize(Lesson& lesson) {
  lesson.state.digitCount = askDigitCount(lesson);
  clearFromRow(lesson, 13);
  putTeacher(lesson, 210, 100);
}

// Each problem is drawn at random as it begins, then worked by the option.
template <auto work>
void poseAndWork(Lesson& lesson) {
  const SubtractionProblem problem =
      generateSubtractionProblem(lesson.state.digitCount, [&lesson] { return lesson.console.randomFraction(); });
  lesson.console.say(subtractionWords(problem));
  work(lesson, problem);
}

}  // namespace

const LessonProfile tamsikProfile{
    .programName = "tamsik",
    .restartPeriod = 5,
    .clearsAtStartUp = false,  // the mode set has cleared the screen already
    .title = "Glimmervantobluskerz!",
    .titleRow = 3,
    .titleColumn = 11,
    .titleBoxLeft = 72,
    .titleBoxRight = 248,
    .titleBoxTop = 6,
    .teacherOnTitle = Point{200, 100},
    .teacherAtInstructionsQuestion = std::nullopt,
    .teacherAtNames = Point{200, 100},
    .teacherForSamePlayer = std::nullopt,
    .teacherAtReport = std::nullopt,
    .countRangeDash = " - ",
    // TRANSLATORS: a yes/no question at column 2 of the report, the key's echo after it: at most 37 characters.
    .anyoneElseQuestion = marked("Does anyone else want to play? "),
    .optionNames = longOptionNames,
    .praiseStyle = PraiseStyle::sliding,
    .praiseTop = {},
    .praiseBottom = {},
    .praiseWords = longPraiseWords,
    .countsOnlyWhenScored = false,
    .speedDrillPraiseEvery = 1,
    .hasWorkFrame = false,
    .frameOuterRight = 0,
    .frameInnerRight = 0,
    .workAreaRight = 0,
    .sideStripLeft = 0,
    .scorePanelShift = 8,
    .scoreColumn = 34,
    .bannerRedrawnWhileScoreZero = true,
    .bannerTuneFirstOption = 0,
    .bannerTuneLastOption = 2,
    .bannerSavedAfterEach = false,
    .buildsCountPictures = false,
    .buildsArmsOpenTeacher = true,
    .longOperation = Operation::subtraction,
    .routines = {askTamsikProblemSize,
                 {poseAndWork<tamsik::playDemonstration>, poseAndWork<tamsik::playExamplesWithHelp>,
                  poseAndWork<tamsik::playStepByStep>, poseAndWork<tamsik::playAnswersOnly>}},
};

// The lesson's own code is reached through the routines in the profile, so a new step belongs
// there and not here.
void runTamsik(Console& console) { runLesson(console, tamsikProfile); }

}  // namespace suite
