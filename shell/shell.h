// The drill shell's routines, for the lessons' option routines and the flow.
#pragma once

#include <string>
#include <string_view>

#include "console/image_block.h"
#include "shell/lesson_profile.h"
#include "shell/lesson_state.h"

namespace suite {

// The whole lesson program: restart test, start-up, games, report, hand-back.
void runLesson(Console& console, const LessonProfile& profile, const LessonRoutines& routines);

// Start-up and tunes.
void restartTest(Lesson& lesson);  // runs startUp on a fresh start and every restartPeriod-th game
void startUp(Lesson& lesson);
void playRightTune(Lesson& lesson);
void playWrongTune(Lesson& lesson);
void playCountTune(Lesson& lesson);

// The game flow, from the title screen to the option routine; ESC where it is
// honoured throws GameAbandoned out of it.
void titleScreen(Lesson& lesson);
void showInstructions(Lesson& lesson);
void readProblemCount(Lesson& lesson);  // prompt at row 22 and the count, held to the announced range

// Keyboard answer routines.
void waitKey(Lesson& lesson);
void askYesNo(Lesson& lesson);
void waitSpaceOrEsc(Lesson& lesson);  // ESC throws GameAbandoned
void readDigit(Lesson& lesson);
void readDigitOrEsc(Lesson& lesson);
void readDigitInRange(Lesson& lesson);
void readOption(Lesson& lesson);
bool lastKeyIsEsc(const Lesson& lesson);
bool lastKeyIsYes(const Lesson& lesson);

// Name entry.
std::string enterName(Lesson& lesson, int maxLength);  // ESC throws GameAbandoned
std::string capitalizeName(std::string_view text);

// Text layout.
void printWrapped(Lesson& lesson, std::string_view text);
// The lines printWrapped breaks the text into at that width.
int wrappedLineCount(std::string_view text, int width);
void printCentred(Lesson& lesson);
void pause(Lesson& lesson);
void pauseHalf(Lesson& lesson);
void blankLine(Lesson& lesson);

// Screen furniture.
void clearAndEmblem(Lesson& lesson);
void drawTitleBox(Lesson& lesson);
void drawTextBox(Lesson& lesson);
void showEscHint(Lesson& lesson);
void underlineText(Lesson& lesson);
void clearFromRow(Lesson& lesson, int row);
void drawWorkFrame(Lesson& lesson);
void clearWorkArea(Lesson& lesson, const TileString& tile);
void clearWorkAreaKeepBand(Lesson& lesson);
void drawScorePanel(Lesson& lesson);
void showScore(Lesson& lesson);
void showContinueBanner(Lesson& lesson);        // ESC throws GameAbandoned
void putTeacher(Lesson& lesson, int x, int y);  // teacherPointing, exclusive-or

// Scoring and report.
void rightAnswer(Lesson& lesson);
// Returns when another game is to start (the restart test follows); after two
// no's it hands back to the menu program and does not return.
void report(Lesson& lesson);

// Lesson images.
void buildImages(Lesson& lesson);

// Tunes as the lessons play them.
inline constexpr std::string_view rightTune = "mb L30 n35n40n45n40n45";
inline constexpr std::string_view wrongTune = "mb L15 n45n15n15";
inline constexpr std::string_view countTune = "mb l35 n45n40";

}  // namespace suite
