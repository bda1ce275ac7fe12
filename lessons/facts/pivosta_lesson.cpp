// SPDX-License-Identifier: GPL-3.0-or-later
// PIVOSTA, the subtraction facts: its profile, with the routines the shell runs.
#include "lessons/facts/facts_lessons.h"
#include "lessons/facts/facts_texts.h"
#include "lessons/facts/subtraction_options.h"
#include "lessons/facts/work_screen.h"
#include "shell/shell.h"

namespace suite {

const LessonProfile pivostaProfile{
    .programName = "pivosta",
    .restartPeriod = 4,
    .clearsAtStartUp = true,
    .title = "Fendraquilomastuk!",
    .titleRow = 3,
    .titleColumn = 12,
    .titleBoxLeft = 80,
    .titleBoxRight = 236,
    .titleBoxTop = 7,
    .teacherOnTitle = std::nullopt,
    .teacherAtInstructionsQuestion = Point{210, 75},
    .teacherAtNames = Point{210, 90},
    .teacherForSamePlayer = Point{210, 90},
    .teacherAtReport = Point{210, 60},
    .countRangeDash = "-",
    // TRANSLATORS: a yes/no question at column 2 of the report, the key's echo after it: at most 37 characters.
    .anyoneElseQuestion = marked("Does anyone else want to play?"),
    .optionNames = factsOptionNames,
    .praiseStyle = PraiseStyle::oneLine,
    .praiseTop = {},
    .praiseBottom = {},
    // TRANSLATORS: praise at column 30 of its row: at most 10 characters.
    .praiseWords = {marked("Right on!!"), marked("Good job!"), marked("Very good!"), marked("Nice work!")},
    .countsOnlyWhenScored = true,
    .speedDrillPraiseEvery = 3,
    .hasWorkFrame = true,
    .frameOuterRight = 225,
    .frameInnerRight = 220,
    .workAreaRight = 219,
    .sideStripLeft = 230,
    .scorePanelShift = 0,
    .scoreColumn = 33,
    .bannerRedrawnWhileScoreZero = false,
    .bannerTuneFirstOption = 1,
    .bannerTuneLastOption = 1,
    .bannerSavedAfterEach = true,
    .buildsCountPictures = true,
    .buildsArmsOpenTeacher = false,
    .longOperation = std::nullopt,
    .routines = {nullptr,
                 {poseAndWork<subtractDemonstration, subtractionWords>, poseAndWork<subtractExamples, subtractionWords>,
                  poseAndWork<subtractDoItYourself, subtractionWords>,
                  poseAndWork<subtractSpeedDrill, subtractionWords>}},
};

// Differs from the addition program only in the profile it hands to the shell.
void runPivosta(Console& console) { runLesson(console, pivostaProfile); }

}  // namespace suite
