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
    // TRANSLATORS: a yes/no question at column 2 of the report, the key's echo after it: at most 37 characters.
    .anyoneElseQuestion = marked("Does anyone else want to play?"),
    .optionNames = factsOptionNames,
    .praiseStyle = PraiseStyle::twoLines,
    // TRANSLATORS: praise in two lines at column 34, the first above the second: at most 6 characters each.
    .praiseTop = {"", marked("Good"), marked("Very"), marked("Nice")},
    .praiseBottom = {marked("Great!"), marked("job!"), marked("good!"), marked("work!")},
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

// The lesson has no loop of its own here: runLesson gets everything particular to it from the
// profile.
void runPivolen(Console& console) { runLesson(console, pivolenProfile); }

}  // namespace suite
