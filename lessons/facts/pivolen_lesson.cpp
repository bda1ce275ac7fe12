// SPDX-License-Identifier: GPL-3.0-or-later
// PIVOLEN, the addition facts: its profile, with the routines the shell runs.
#include "lessons/facts/addition_options.h"
#include "lessons/facts/facts_lessons.h"
#include "lessons/facts/facts_texts.h"
#include "lessons/facts/work_screen.h"
#include "shell/shell.h"

namespace suite {

const LessonProfile pivolenProfile{
    .programName = "pivolen",
    .restartPeriod = 4,
    .clearsAtStartUp = true,
    .title = "Brontelisparku!",
    .titleRow = 3,
    .titleColumn = 14,
    .titleBoxLeft = 96,
    .titleBoxRight = 225,
    .titleBoxTop = 7,
    .teacherOnTitle = std::nullopt,
    .teacherAtInstructionsQuestion = std::nullopt,
    .teacherAtNames = std::nullopt,
    .teacherForSamePlayer = std::nullopt,
    .teacherAtReport = Point{210, 60},
    .countRangeDash = "-",
    .anyoneElseQuestion = "Does anyone else want to play?",
    .optionNames = factsOptionNames,
    .praiseStyle = PraiseStyle::twoLines,
    .praiseTop = {"", "Good", "Very", "Nice"},
    .praiseBottom = {"Great!", "job!", "good!", "work!"},
    .praiseWords = {},
    .countsOnlyWhenScored = false,
    .speedDrillPraiseEvery = 1,
    .hasWorkFrame = true,
    .frameOuterRight = 245,
    .frameInnerRight = 240,
    .workAreaRight = 239,
    .sideStripLeft = 246,
    .scorePanelShift = 0,
    .scoreColumn = 33,
    .bannerRedrawnWhileScoreZero = true,
    .bannerTuneFirstOption = 0,
    .bannerTuneLastOption = 2,
    .bannerSavedAfterEach = false,
    .buildsCountPictures = true,
    .buildsArmsOpenTeacher = false,
    .longOperation = std::nullopt,
    .routines = {nullptr,
                 {poseAndWork<addDemonstration, additionWords>, poseAndWork<addExamples, additionWords>,
                  poseAndWork<addDoItYourself, additionWords>, poseAndWork<addSpeedDrill, additionWords>}},
};

void runPivolen(Console& console) { runLesson(console, pivolenProfile); }

}  // namespace suite
