// TAMSIK, long subtraction.
#include "shell/lesson_profile.h"
#include "shell/profiles/shared_texts.h"

namespace suite {

// Values that set long subtraction apart for the shared shell. With no teacherAtReport the report
// draws no teacher, and a replay runs the start-up again once gameCount reaches 5. The spaces in
// countRangeDash make the count prompt read "(3 - 20)", and the blank that ends anyoneElseQuestion
// keeps the echoed answer off the question mark. The designated initialisers must stay in the
// order LessonProfile declares its fields.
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
    .anyoneElseQuestion = "Does anyone else want to play? ",
    .optionNames = profiles::longOptionNames,
    .praiseStyle = PraiseStyle::sliding,
    .praiseTop = {},
    .praiseBottom = {},
    .praiseWords = profiles::longPraiseWords,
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
};

}  // namespace suite
