// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures a lesson builds once per start-up, in the order its tables
// are stored.
#include "images/catalogue.h"
#include "shell/shell.h"

namespace suite {

void buildImages(Lesson& lesson) {
  LessonImages& built = lesson.images;
  built.commaMark = loadImageTable(8, 8, lesson.state.tables.commaMarkValues);
  if (lesson.profile.buildsCountPictures)
    for (const int n : {1, 2, 3, 4, 6, 5, 7})
      built.countPicture[static_cast<std::size_t>(n)] = images::buildImage(images::countPicture(n));
  if (lesson.profile.buildsArmsOpenTeacher) built.teacherArmsOpen = images::buildImage(images::teacherArmsOpen());
  built.teacherPointing = images::buildImage(images::teacherPointing());
  for (const int d : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0})
    built.digitGlyph[static_cast<std::size_t>(d)] = images::buildImage(images::digitGlyph(d));
}

}  // namespace suite
