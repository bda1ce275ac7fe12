// SPDX-License-Identifier: GPL-3.0-or-later
// The drill shell's routines, for the lessons' option routines and the flow.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/catalogue.h"
#include "console/image_block.h"
#include "shell/lesson_profile.h"
#include "shell/lesson_state.h"

namespace suite {

// The whole lesson program: restart test, start-up, games, report, hand-back.
void runLesson(Console& console, const LessonProfile& profile);

// Start-up and tunes.
void restartTest(Lesson& lesson);  // runs startUp on a fresh start and every restartPeriod-th game
void startUp(Lesson& lesson);
void playRightTune(Lesson& lesson);
void playWrongTune(Lesson& lesson);
void playCountTune(Lesson& lesson);

// One game, from the title screen through the names, the option and the count
// to its last problem; ESC where it is honoured throws GameAbandoned out of it.
void playGame(Lesson& lesson);
// The game's problemCount problems, each worked by `workProblem`. The one place
// a try is counted: a problem of a scored option (3 or 4) counts as tried as
// it begins, so that the one left with ESC counts too.
void playProblems(Lesson& lesson, const std::function<void(Lesson&)>& workProblem);
void showInstructions(Lesson& lesson);
void readProblemCount(Lesson& lesson);  // prompt at row 22 and the count, held to the announced range

// Keyboard answer routines: each waits for an acceptable key, drops every
// other one, and returns what it read.
Key waitKey(Lesson& lesson);
bool askYesNo(Lesson& lesson);                                     // echoes the key; true for Y or y
void waitSpaceOrEsc(Lesson& lesson);                               // ESC throws GameAbandoned
int readDigit(Lesson& lesson, InputHint hint = InputHint::digit);  // a count's digit too
std::optional<int> readDigitOrEsc(Lesson& lesson);                 // nothing for ESC
int readDigitInRange(Lesson& lesson, char highest);                // "2" up to the highest
int readOption(Lesson& lesson);                                    // 1-4

// Name entry.
std::string enterName(Lesson& lesson, int maxLength);  // ESC throws GameAbandoned
std::string capitalizeName(std::string_view text);
// Blank, apostrophe, the letters (the PC set's beyond ASCII too: "J\x94rg"),
// and "-" through ":" (the digits among them).
bool nameAccepts(char c);

// Text layout.
struct WrapLayout {
  int firstRow;
  int leftColumn;
  int wrapWidth;
  bool doubleSpacing;  // an empty row after each broken line
};
// A line printCentred put on the screen, for the frames drawn around it.
struct CentredLine {
  int row, column, length;
};
// Returns the row of the last line printed, or the row below the screen
// where the text ran out of rows.
int printWrapped(Lesson& lesson, std::string_view text, const WrapLayout& layout);
// The lines printWrapped breaks the text into at that width.
int wrappedLineCount(std::string_view text, int width);
CentredLine printCentred(Lesson& lesson, int row, std::string_view text);
void pause(Lesson& lesson, double seconds);
// The pause of a step that names no length: 1.5 seconds the first time after
// a start-up, 2 seconds after any pause.
void pause(Lesson& lesson);
void pauseHalf(Lesson& lesson);
// The long lessons' message row blanked, the cursor left on it at the column:
// 2, or where the caller's messages start.
void blankLine(Lesson& lesson, int messageRow, int column = 2);
// What blankLine prints: the row of the work screen, short of the last columns.
inline constexpr std::string_view blankRow = "                                    ";

// Screen furniture.
// The large digits every lesson draws its numbers with: digitGlyph d stamped
// white at (x, y), put in replace mode, then painted; and recoloured, with
// anything drawn touching it.
void drawDigit(Lesson& lesson, int digit, int x, int y);
void tintDigit(Lesson& lesson, int x, int y, int colour);
void clearAndEmblem(Lesson& lesson);
void drawTitleBox(Lesson& lesson);
void drawTextBox(Lesson& lesson, const CentredLine& line);
void showEscHint(Lesson& lesson);
void underlineText(Lesson& lesson, const CentredLine& line);
void clearFromRow(Lesson& lesson, int row);
void drawWorkFrame(Lesson& lesson);
void clearWorkArea(Lesson& lesson, const TileString& tile);
void clearWorkAreaKeepBand(Lesson& lesson);
void drawScorePanel(Lesson& lesson);
void showScore(Lesson& lesson);
void showContinueBanner(Lesson& lesson);        // ESC throws GameAbandoned
void putTeacher(Lesson& lesson, int x, int y);  // teacherPointing, exclusive-or

// Scoring and report. The long lessons' praise slides along their message
// row, blanked as blankLine does at each step.
void rightAnswer(Lesson& lesson, int messageRow = 0, int messageColumn = 2);
// Returns when another game is to start (the restart test follows); after two
// no's it hands back to the menu program and does not return.
void report(Lesson& lesson);
// The share of tries right, rounded as the report shows it.
int percentRight(const LessonState& state);
// Hands the game to the platform for the adult's record, once: at the report,
// or when the suite ends before it with the game's result final.
void keepGame(Lesson& lesson);
// A game ended by the suite's end (the window closed, a used-up script) is
// kept when every problem had been answered and judged.
void keepGameIfFinal(Lesson& lesson);

// The adult's record of each problem of options 2-4 (the others are
// ignored): the problem on the screen with its numbers top to bottom, each
// key for its answer (the column 0 for the ones, 1 the tens, ...), ESC that
// started the answer again, the help given, and the lesson's judgement.
void problemShown(Lesson& lesson, std::vector<int> numbers, std::optional<bool> crossesTen = std::nullopt);
void digitTyped(Lesson& lesson, int digit, int column);
void answerRestarted(Lesson& lesson);
void secondTryGiven(Lesson& lesson);
void answerShown(Lesson& lesson);
void problemJudged(Lesson& lesson, bool right);
// Examples with help in the long lessons: a digit typed in its column, a
// wrong one then shown right at once; the problem is judged at its last
// column, right when no digit had to be shown.
void helpedDigitTyped(Lesson& lesson, int digit, int column, bool wrong, bool lastColumn);

// Lesson images.
void buildImages(Lesson& lesson);

// Tunes as the lessons play them.
inline constexpr std::string_view rightTune = "mb L30 n35n40n45n40n45";
inline constexpr std::string_view wrongTune = "mb L15 n45n15n15";
inline constexpr std::string_view countTune = "mb l35 n45n40";

}  // namespace suite
