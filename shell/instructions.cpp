// The four pages of instructions, one per option: its name underlined, its
// three descriptions, and the continue banner.
#include <span>

#include "shell/shell.h"

namespace suite {

namespace {

constexpr int descriptionWidth = 28;
constexpr int firstDescriptionRow = 10;
constexpr int rowsFromDescriptionToDescription = 3;
constexpr int lastRowAboveBanner = 22;  // the continue banner takes rows 23-25

// Double-spaced, the first three pages would run under the banner, the third
// off the screen. Such a page is single-spaced inside its descriptions, with
// the same gaps between them; a page that fits keeps its double spacing.
int spacingFor(std::span<const std::string> descriptions) {
  int lastRow = firstDescriptionRow - rowsFromDescriptionToDescription;
  for (const std::string& description : descriptions)
    lastRow += rowsFromDescriptionToDescription + 2 * (wrappedLineCount(description, descriptionWidth) - 1);
  return lastRow <= lastRowAboveBanner ? 1 : 0;
}

}  // namespace

void showInstructions(Lesson& lesson) {
  LessonState& state = lesson.state;
  TextLayout& layout = state.layout;
  clearFromRow(lesson, 8);
  layout.wrapWidth = descriptionWidth;
  const std::span<const std::string> descriptions(state.tables.optionDescriptions);
  for (std::size_t option = 0; option < 4; ++option) {
    putTeacher(lesson, 220, 80);
    layout.textRow = 7;
    layout.centreText = state.tables.optionNames[option];
    printCentred(lesson);
    underlineText(lesson);
    const std::span<const std::string> page = descriptions.subspan(3 * option, 3);
    const int spacing = spacingFor(page);
    layout.textRow = firstDescriptionRow;
    for (const std::string& description : page) {
      layout.leftColumn = 1;
      layout.doubleSpacing = spacing;
      printWrapped(lesson, description);
      state.delaySeconds = 1.5;
      pause(lesson);
      layout.textRow += rowsFromDescriptionToDescription;
    }
    showContinueBanner(lesson);
    clearFromRow(lesson, 7);
  }
}

}  // namespace suite
