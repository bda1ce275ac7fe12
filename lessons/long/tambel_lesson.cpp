// SPDX-License-Identifier: GPL-3.0-or-later
// TAMBEL, long addition: its profile, the problem-size questions and its routines.
#include "lessons/long/column_layout.h"
#include "lessons/long/game_steps.h"
#include "lessons/long/long_lessons.h"
#include "lessons/long/long_texts.h"
#include "lessons/long/problem_words.h"
#include "lessons/long/tambel_options.h"
#include "shell/shell.h"

namespace suite {

namespace {

void askTambelProblemSize(Lesson& lesson) {
  lesson.state.digitCount = askDigitCount(lesson);
  // TRANSLATORS: at column 2, the digit typed after it: at most 37 characters.
  lesson.state.addendCount = askProblemSize(lesson, 15, marked("How many addends? (2-4) "), '4');
  clearFromRow(lesson, 13);
  putTeacher(lesson, 220, 110);
}

// Each problem is drawn at random as it begins, then worked by the option.
template <auto work>
void poseAndWork(Lesson& lesson) {
  const LessonState& s = lesson.state;
  const AdditionProblem problem =
      generateAdditionProblem(s.digitCount, s.addendCount, [&lesson] { return lesson.console.randomFraction(); });
  lesson.console.say(additionWords(problem));
  work(lesson, problem);
}

}  // namespace

const LessonProfile tambelProfile{
    .programName = "tambel",
    .restartPeriod = 4,
    .clearsAtStartUp = true,
    .title = "Vortaxo!",
    .titleRow = 3,
    .titleColumn = 17,
    .titleBoxLeft = 115,
    .titleBoxRight = 200,
    .titleBoxTop = 7,
    .teacherOnTitle = Point{200, 100},
    .teacherAtInstructionsQuestion = std::nullopt,
    .teacherAtNames = Point{200, 100},
    .teacherForSamePlayer = std::nullopt,
    .teacherAtReport = Point{220, 90},
    .countRangeDash = "-",
    // TRANSLATORS: a yes/no question at column 2 of the report, the key's echo after it: at most 37 characters.
    .anyoneElseQuestion = marked("Does anyone else want to play?"),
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
    .scorePanelShift = 0,
    .scoreColumn = 33,
    .bannerRedrawnWhileScoreZero = true,
    .bannerTuneFirstOption = 0,
    .bannerTuneLastOption = 2,
    .bannerSavedAfterEach = false,
    .buildsCountPictures = false,
    .buildsArmsOpenTeacher = true,
    .longOperation = Operation::addition,
    .routines = {askTambelProblemSize,
                 {poseAndWork<tambel::playDemonstration>, poseAndWork<tambel::playExamplesWithHelp>,
                  poseAndWork<tambel::playStepByStep>, poseAndWork<tambel::playAnswersOnly>}},
};

void runTambel(Console& console) { runLesson(console, tambelProfile); }

}  // namespace suite
