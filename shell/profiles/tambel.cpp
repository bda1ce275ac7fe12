// TAMBEL, long addition.
#include "shell/lesson_profile.h"
#include "shell/profiles/shared_texts.h"

namespace suite {

// Values that set long addition apart for the shared shell. Praise slides along the message row,
// so showPraise reads praiseWords and the two-line tables stay empty: "Give me five!" has 13
// characters and steps from column 1 to column 7. With restartPeriod at 4, replays skip the
// start-up until gameCount reaches 4. Right answers are counted in all options, scored or not.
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
    .anyoneElseQuestion = "Does anyone else want to play?",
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
    .scorePanelShift = 0,
    .scoreColumn = 33,
    .bannerRedrawnWhileScoreZero = true,
    .bannerTuneFirstOption = 0,
    .bannerTuneLastOption = 2,
    .bannerSavedAfterEach = false,
    .buildsCountPictures = false,
    .buildsArmsOpenTeacher = true,
};

}  // namespace suite
