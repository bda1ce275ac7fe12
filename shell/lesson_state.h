// SPDX-License-Identifier: GPL-3.0-or-later
// The drill shell's one record of a running lesson, and the context every
// shell routine and every lesson routine works on.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "record/game_result.h"

namespace suite {

struct LessonProfile;

// The lesson's text tables, read at every start-up in this order.
struct LessonTables {
  std::array<std::string, 4> optionNames;
  std::array<std::string, 4> optionLabels;
  std::array<std::string, 12> optionDescriptions;
  std::array<std::string, 4> praiseTop;  // two-line praise
  std::array<std::string, 4> praiseBottom;
  std::array<std::string, 4> praiseWords;  // one-line praise
  std::array<std::int16_t, 7> commaMarkValues{};
  std::array<std::string, 6> columnNames;        // the column to work
  std::array<std::string, 6> borrowColumnNames;  // the column to borrow from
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

// The record of the running lesson: who plays, what they chose, how the game
// goes, and where the lesson is in its cycle of games.
struct LessonState {
  bool replayed = false;    // a game has ended and the lesson has come back
  int gameCount = 0;        // 0 until the first title screen has built the images
  bool samePlayer = false;  // the names are not asked again
  std::string firstName;
  std::string lastName;
  int option = 0;
  int problemCount = 0;
  // The long lessons' problem size, asked at the start of every game.
  int digitCount = 0;
  int addendCount = 0;
  int rightCount = 0;
  int tryCount = 0;  // the problems tried in a scored option, the unfinished one included (playProblems)
  bool bannerSaved = false;
  // For the adult's record: when the game's title screen came, and whether
  // the game was left with ESC.
  double gameBegan = 0;  // seconds since midnight
  bool leftByEsc = false;
  // Each problem posed in a way of working that asks for answers, as worked;
  // the game's result is final once every one of them is judged.
  std::vector<ProblemResult> problems;
  double problemShownAt = 0;  // seconds since midnight
  int problemsJudged = 0;
  bool gameKept = false;
  bool pausedSinceStartUp = false;  // the plain pause is shorter the first time

  LessonTables tables;
};

// What a lesson routine gets: the console, the state, the lesson's constants
// and its pictures.
struct Lesson {
  Console& console;
  const LessonProfile& profile;
  LessonState state{};
  LessonImages images{};
};

// ESC in the name editor or at a continue banner: the game is abandoned at
// once and the lesson goes on at the report. Only the game loop catches it.
struct GameAbandoned : ControlSignal {};

}  // namespace suite
