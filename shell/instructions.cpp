// SPDX-License-Identifier: GPL-3.0-or-later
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
bool doubleSpacingFits(std::span<const std::string> descriptions) {
  int lastRow = firstDescriptionRow - rowsFromDescriptionToDescription;
  for (const std::string& description : descriptions)
    lastRow += rowsFromDescriptionToDescription + 2 * (wrappedLineCount(description, descriptionWidth) - 1);
  return lastRow <= lastRowAboveBanner;
}

}  // namespace

void showInstructions(Lesson& lesson) {
  const LessonTables& tables = lesson.state.tables;
  clearFromRow(lesson, 8);
  const std::span<const std::string> descriptions(tables.optionDescriptions);
  for (std::size_t option = 0; option < 4; ++option) {
    putTeacher(lesson, 220, 80);
    const CentredLine name = printCentred(lesson, 7, tables.optionNames[option]);
    underlineText(lesson, name);
    const std::span<const std::string> page = descriptions.subspan(3 * option, 3);
    const bool doubleSpacing = doubleSpacingFits(page);
    int row = firstDescriptionRow;
    for (const std::string& description : page) {
      row = printWrapped(lesson, description, {row, 1, descriptionWidth, doubleSpacing});
      pause(lesson, 1.5);
      row += rowsFromDescriptionToDescription;
    }
    showContinueBanner(lesson);
    clearFromRow(lesson, 7);
  }
}

}  // namespace suite
