// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/facts/count_pictures.h"

#include "lessons/facts/work_screen.h"
#include "shell/shell.h"

namespace suite {

namespace {

// Magenta animals (odd kinds) are outlined in cyan, cyan ones in magenta.
constexpr std::array<int, 8> markColourOfKind{0, 1, 2, 1, 2, 1, 2, 1};

}  // namespace

// The result refers to the lesson's image and does not own it, so the lesson must outlive it.
// pictureKind indexes eight-entry arrays unchecked. The outline colour follows the kind, not the
// picture: kind 7 of the subtraction set shows picture 1 and is marked in colour 1.
CountPicture countPictureFor(const Lesson& lesson, const PictureSet& set, int pictureKind) {
  const auto kind = static_cast<std::size_t>(pictureKind);
  return {lesson.images.countPicture[static_cast<std::size_t>(set.pictureForKind[kind])], markColourOfKind[kind]};
}

void putCountPicture(Lesson& lesson, const CountPicture& picture, int x, int y, double pace) {
  lesson.console.putImage(x, y, picture.image, PutMode::exclusiveOr);
  playCountTune(lesson);
  pause(lesson, pace);
}

// Putting the same picture again removes the animal; only the outline drawn
// in between stays behind.
void takeAwayPicture(Lesson& lesson, const CountPicture& picture, int x, int y, double pace) {
  // One pixel inside a 31 x 26 picture on each side, so the outline stays clear of the pixel line
  // that neighbouring rows share.
  lesson.console.drawBox(x + 1, y + 1, x + 29, y + 24, picture.markColour);
  putCountPicture(lesson, picture, x, y, pace);
}

void drawCountGroup(Lesson& lesson, const CountPicture& picture, int count, int x0, int y0, double pace) {
  for (const Point& cell : countGroupPlaces(count, x0, y0)) putCountPicture(lesson, picture, cell.x, cell.y, pace);
}

Point drawCountRows(Lesson& lesson, const CountPicture& picture, int count, int x0, int y0, double pace) {
  const Point origin = countRowsOrigin(count, x0, y0);
  for (const Point& cell : countRowsPlaces(count, origin)) putCountPicture(lesson, picture, cell.x, cell.y, pace);
  // The origin depends on the count drawn, so it cannot be worked out again from the number taken
  // away. With y0 at 58, 13 animals start at 58, but 5 would start at 83.
  return origin;
}

// Walks the same cells from the first one on. count must not exceed the number drawn, because
// exclusive-or on an empty cell would draw an animal there.
void takeAwayRows(Lesson& lesson, const CountPicture& picture, int count, Point origin, double pace) {
  for (const Point& cell : countRowsPlaces(count, origin)) takeAwayPicture(lesson, picture, cell.x, cell.y, pace);
}

}  // namespace suite
