// SPDX-License-Identifier: GPL-3.0-or-later
// Every place beside the C++ that names the record's columns or opens the
// page's database is held here to the one layout: results.html's field
// lists, and the database's version and upgrade in the page's keeping, its
// adults' panel and results.html.
#include "record/record_layout.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "programs/suite.h"
#include "record/device_name.h"
#include "record/mistakes.h"
#include "record/page_facts.h"
#include "record/record_file.h"
#include "tests/support/file_text.h"

namespace suite::testing {
namespace {

const std::string webSources = WEB_SOURCES;

// The names of `const NAME = ['a', 'b', ...];` in a script, joined by commas.
std::string listInScript(const std::string& script, const std::string& name) {
  const std::string opening = "const " + name + " = [";
  const std::size_t start = script.find(opening);
  const std::size_t end = script.find("];", start);
  if (start == std::string::npos || end == std::string::npos) return "(no list " + name + ")";
  std::string names;
  for (std::size_t at = script.find('\'', start); at < end; at = script.find('\'', at + 1)) {
    const std::size_t close = script.find('\'', at + 1);
    names += (names.empty() ? "" : ",") + script.substr(at + 1, close - at - 1);
    at = close;
  }
  return names;
}

// The versions the script opens the page's database with, joined by commas.
std::string versionsOpened(const std::string& script) {
  const std::string opening = "indexedDB.open('arithmetic-suite', ";
  std::string versions;
  for (std::size_t at = script.find(opening); at != std::string::npos; at = script.find(opening, at + 1)) {
    const std::size_t from = at + opening.size();
    versions += (versions.empty() ? "" : ",") + script.substr(from, script.find(')', from) - from);
  }
  return versions;
}

template <typename Columns, typename Name>
std::string joined(const Columns& columns, Name name) {
  std::string names;
  for (const auto& column : columns) names += (names.empty() ? "" : ",") + std::string(name(column));
  return names;
}

// The lines between `// >>> upgradeRecord` and `// <<< upgradeRecord`, less
// their first and last (how each file names the function) and indentation.
std::string upgradeIn(const std::string& script) {
  std::istringstream lines(script);
  std::vector<std::string> block;
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("// <<< upgradeRecord") != std::string::npos) break;
    if (inside) block.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));
    if (line.find("// >>> upgradeRecord") != std::string::npos) inside = true;
  }
  if (block.size() < 2) return "(no upgradeRecord)";
  std::string body;
  for (std::size_t i = 1; i + 1 < block.size(); ++i) body += block[i] + "\n";
  return body;
}

TEST(RecordLayout, TheResultsPageReadsTheColumnsTheSuiteWrites) {
  const std::string page = fileText(SHIPPED_RESULTS_PAGE);
  const auto name = [](const RecordColumn& column) { return column.name; };
  EXPECT_EQ(listInScript(page, "gameFields"), joined(gameColumns, name));
  EXPECT_EQ(listInScript(page, "problemFields"), joined(problemColumns, name));
  EXPECT_EQ(listInScript(page, "gameFieldsVersion1"),
            joined(gameColumnsVersion1, [](std::string_view column) { return column; }));
}

// The page is told the suite's lessons (the test PageFacts holds them to the
// programs) and gives each a line of its own: a lesson beyond its looks
// would still show, but in the grey of a lesson it was not told of.
TEST(RecordLayout, TheResultsPageHasALineOfItsOwnForEveryLessonOfTheSuite) {
  const std::string page = fileText(SHIPPED_RESULTS_PAGE);
  for (const LessonTitle& lesson : lessonTitles)
    EXPECT_NE(page.find("    " + std::string(lesson.lesson) + ": { title: tr('" + std::string(lesson.title) + "')"),
              std::string::npos)
        << lesson.lesson;
}

// The page says each named mistake in the suite's own words, in the suite's order.
TEST(RecordLayout, TheResultsPageNamesTheMistakesAsTheSuiteDoes) {
  const std::string page = fileText(SHIPPED_RESULTS_PAGE);
  const std::size_t start = page.find("const mistakeSentences = {");
  const std::size_t end = page.find("};", start);
  ASSERT_NE(start, std::string::npos);
  std::string inPage, inSuite;
  std::istringstream lines(page.substr(start, end - start));
  // Each line `'code': tr('sentence'),`, the sentence in double quotes where it holds an apostrophe.
  const std::regex entry(R"re(^\s*'([^']+)': tr\((?:'([^']*)'|"([^"]*)")\),$)re");
  for (std::string line; std::getline(lines, line);) {
    std::smatch found;
    if (!std::regex_match(line, found, entry)) continue;
    inPage += found[1].str() + ": " + (found[2].matched ? found[2].str() : found[3].str()) + "\n";
  }
  for (const Mistake& mistake : knownMistakes())
    inSuite += std::string(mistake.code) + ": " + std::string(mistake.sentence) + "\n";
  EXPECT_EQ(inPage, inSuite);
}

// The browser tests' made-up games and files have the suite's headers.
TEST(RecordLayout, TheBrowserTestsWriteTheHeadersTheSuiteWrites) {
  const std::string games = fileText(std::string(WEB_TESTS) + "/results_games.mjs");
  const auto name = [](const RecordColumn& column) { return column.name; };
  for (const std::string& header : {joined(gameColumns, name), joined(problemColumns, name),
                                    joined(gameColumnsVersion1, [](std::string_view column) { return column; })})
    EXPECT_NE(games.find("'" + header + "'"), std::string::npos) << header;
}

TEST(RecordLayout, EveryPageOpensTheDatabaseOfTheRecordsVersionAndUpgradesItAlike) {
  const std::string keeping = fileText(webSources + "/record_library.js");
  const std::string upgrade = upgradeIn(keeping);
  EXPECT_NE(upgrade, "(no upgradeRecord)");
  for (const std::string& file :
       {webSources + "/record_library.js", webSources + "/adult_panel.js", std::string(SHIPPED_RESULTS_PAGE)}) {
    const std::string script = fileText(file);
    EXPECT_EQ(upgradeIn(script), upgrade) << file;
    EXPECT_EQ(versionsOpened(script), std::to_string(recordSchemaVersion())) << file;
  }
}

// The adults' panel takes the names the computer's --device-name takes.
TEST(RecordLayout, ThePanelTakesDeviceNamesAsLongAsTheSuiteDoes) {
  const std::string panel = fileText(webSources + "/adult_panel.js");
  EXPECT_NE(panel.find("const deviceNameMostCharacters = " + std::to_string(deviceNameMostCharacters) + ";"),
            std::string::npos);
}

}  // namespace
}  // namespace suite::testing
