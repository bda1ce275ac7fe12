// SPDX-License-Identifier: GPL-3.0-or-later
// The lessons the page's scripts are told of are the suite's own, as its
// registry runs them and the shipped menu lists them.
#include "record/page_facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "menu_file/menu_file.h"
#include "programs/suite.h"

namespace suite {
namespace {

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

TEST(PageFacts, TheLessonsAreTheRegistrysInTheShippedMenusOrderAndTitles) {
  std::vector<std::string> registered, told;
  for (const ProgramEntry& program : suitePrograms())
    if (std::string_view(program.name) != "quorix") registered.emplace_back(program.name);
  for (const LessonTitle& lesson : lessonTitles) told.push_back(lowerCase(lesson.lesson));
  EXPECT_EQ(told, registered);

  std::ifstream in(SHIPPED_MENU, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const Outcome<MenuFile> menu = parseMenuFile(text.str());
  ASSERT_TRUE(menu) << menu.problem();
  ASSERT_EQ(static_cast<std::size_t>(menu->count), lessonTitles.size());
  for (std::size_t i = 0; i < lessonTitles.size(); ++i) {
    EXPECT_EQ(menu->entries[i].title, lessonTitles[i].title);
    EXPECT_EQ(menu->entries[i].program, lowerCase(lessonTitles[i].lesson));
  }
}

}  // namespace
}  // namespace suite
