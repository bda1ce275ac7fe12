// The four pages of instructions, one per option: its name underlined, its
// three descriptions, and the continue banner.
#include "shell/shell.h"

namespace suite {

void showInstructions(Lesson& lesson) {
  const LessonTables& tables = lesson.state.tables;
  clearFromRow(lesson, 8);
  std::size_t description = 0;
  for (std::size_t option = 0; option < 4; ++option) {
    putTeacher(lesson, 220, 80);
    const CentredLine name = printCentred(lesson, 7, tables.optionNames[option]);
    underlineText(lesson, name);
    int row = 10;
    for (int i = 0; i < 3; ++i) {
      row = printWrapped(lesson, tables.optionDescriptions[description++], {row, 1, 28, true});
      pause(lesson, 1.5);
      row += 3;
    }
    showContinueBanner(lesson);
    clearFromRow(lesson, 7);
  }
}

}  // namespace suite
