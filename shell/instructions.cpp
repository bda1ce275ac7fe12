// The four pages of instructions, one per option: its name underlined, its
// three descriptions, and the continue banner.
#include "shell/shell.h"

namespace suite {

void showInstructions(Lesson& lesson) {
  LessonState& state = lesson.state;
  TextLayout& layout = state.layout;
  clearFromRow(lesson, 8);
  layout.wrapWidth = 28;
  std::size_t description = 0;
  for (std::size_t option = 0; option < 4; ++option) {
    putTeacher(lesson, 220, 80);
    layout.textRow = 7;
    layout.centreText = state.tables.optionNames[option];
    printCentred(lesson);
    underlineText(lesson);
    layout.textRow = 10;
    for (int i = 0; i < 3; ++i) {
      layout.leftColumn = 1;
      layout.doubleSpacing = 1;
      printWrapped(lesson, state.tables.optionDescriptions[description++]);
      state.delaySeconds = 1.5;
      pause(lesson);
      layout.textRow += 3;
    }
    showContinueBanner(lesson);
    clearFromRow(lesson, 7);
  }
}

}  // namespace suite
