// The drill shell's one record of a running lesson, and the context every
// shell routine and every lesson routine works on.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace suite {

struct LessonProfile;
struct LessonRoutines;

// Layout parameters of the text routines, set by the caller before each call
// and kept between calls.
struct TextLayout {
  int textRow = 0;
  int textColumn = 0;
  int wrapWidth = 0;
  int leftColumn = 0;
  int doubleSpacing = 0;
  std::string centreText;
  int messageRow = 0;  // the long lessons' message and praise row
};

// The lesson's text tables, read at every start-up in this order.
struct LessonTables {
  std::array<std::string, 4> optionNames;
  std::array<std::string, 4> optionLabels;
  std::array<std::string, 12> optionDescriptions;
  std::array<std::string, 4> praiseTop;     // two-line praise (PIVOLEN)
  std::array<std::string, 4> praiseBottom;  // two-line praise (PIVOLEN)
  std::array<std::string, 4> praiseWords;   // one-line praise (the others)
  std::array<std::int16_t, 7> commaMarkValues{};
  std::array<std::string, 6> columnNames;
  std::string columnSuffix;
};

// The pictures a lesson builds once per start-up.
struct LessonImages {
  ImageBlock commaMark;
  std::array<ImageBlock, 10> digitGlyph;   // by digit value 0-9
  std::array<ImageBlock, 8> countPicture;  // 1-7; entry 0 unused
  ImageBlock teacherArmsOpen;
  ImageBlock teacherPointing;
  ImageBlock continueBanner;  // captured by the first banner
};

struct LessonState {
  int replayed = 0;
  int gameCount = 0;
  int samePlayer = 0;
  std::string firstName;
  std::string lastName;
  int option = 0;
  int problemCount = 0;
  int rightCount = 0;
  int tryCount = 0;
  int percent = 0;
  int bannerSaved = 0;
  double delaySeconds = 0;
  Key lastKey;
  int digitValue = 0;
  std::string rangeHigh;
  std::string blankRow;
  std::string scoreFormat;
  // The long lessons' problem size, asked at the start of every game.
  int digitCount = 0;
  int addendCount = 0;

  LessonTables tables;
  TextLayout layout;
};

// What a lesson routine gets: the console, the state, the lesson's constants
// and its pictures.
struct Lesson {
  Console& console;
  const LessonProfile& profile;
  const LessonRoutines& routines;
  LessonState state{};
  LessonImages images{};
};

// ESC in the name editor or at a continue banner: the game is abandoned at
// once and the lesson goes on at the report. Only the game loop catches it.
struct GameAbandoned {};

}  // namespace suite
