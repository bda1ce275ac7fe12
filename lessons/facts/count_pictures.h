// SPDX-License-Identifier: GPL-3.0-or-later
// The animals a child counts: groups of three rows of three for the addition
// drill, rows of six for the subtraction drill, put one at a time with the
// count tune, and taken away again by the subtraction drill.
#pragma once

#include <array>

#include "lessons/facts/count_places.h"
#include "shell/lesson_state.h"

namespace suite {

inline constexpr double slowPace = 1.0;
inline constexpr double quickPace = 0.25;

// Which countPicture each pictureKind shows in a drill.
struct PictureSet {
  std::array<int, 8> pictureForKind;  // kinds 1-7; entry 0 unused
};

inline constexpr PictureSet additionPictures{{0, 1, 2, 3, 4, 5, 6, 7}};
// The take-away outline is sized for the 31-pixel animals: the subtraction
// drill never shows the wider turtle and puts the magenta dog in its place.
inline constexpr PictureSet subtractionPictures{{0, 1, 2, 3, 4, 5, 6, 1}};

// The picture of one problem, and the colour that outlines it when it is taken
// away: the other of cyan and magenta.
struct CountPicture {
  const ImageBlock& image;
  int markColour;
};

CountPicture countPictureFor(const Lesson& lesson, const PictureSet& set, int pictureKind);

void putCountPicture(Lesson& lesson, const CountPicture& picture, int x, int y, double pace);
void takeAwayPicture(Lesson& lesson, const CountPicture& picture, int x, int y, double pace);

void drawCountGroup(Lesson& lesson, const CountPicture& picture, int count, int x0, int y0, double pace);
// Returns the centred origin, which takeAwayRows walks from again.
Point drawCountRows(Lesson& lesson, const CountPicture& picture, int count, int x0, int y0, double pace);
void takeAwayRows(Lesson& lesson, const CountPicture& picture, int count, Point origin, double pace);

}  // namespace suite
