// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's words in the running language. A message's id is its English
// text, with a context where one English text needs two translations or a
// translator needs to know the place; an English text the language has no
// translation for is shown as it is. The language is chosen once, at start.
//
// The English given must outlive the program (a literal, or a table of them):
// without a translation, it is what comes back.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/catalogue_tables.h"

namespace suite {

// What the screens show and a reader hears: in the PC character set.
std::string_view tr(std::string_view english);
std::string_view trc(std::string_view context, std::string_view english);

// What an adult reads in a terminal, a file or a page: in UTF-8.
std::string_view trUtf8(std::string_view english);
std::string_view trcUtf8(std::string_view context, std::string_view english);

// Marks a text in a table for the catalogue's extraction; it is looked up
// with tr() or trUtf8() where it is shown.
constexpr std::string_view marked(std::string_view english) { return english; }

// The same for a text with a context, which stays with it to the lookup.
struct TextInContext {
  std::string_view context;
  std::string_view english;
};
constexpr TextInContext markedc(std::string_view context, std::string_view english) { return {context, english}; }
inline std::string_view tr(const TextInContext& text) { return trc(text.context, text.english); }
inline std::string_view trUtf8(const TextInContext& text) { return trcUtf8(text.context, text.english); }

// The text with the values in place of its marks {1}, {2}, ...: a
// translation may put them in another order.
std::string filled(std::string_view text, std::initializer_list<std::string_view> values);

// "a, b and c", for a message to the adult (in UTF-8).
std::string listedText(const std::vector<std::string>& items);

// The source language, always there.
inline constexpr std::string_view englishCode = "en";

// Makes `language` the running one: englishCode, or the code of one of
// builtLanguages(). Any other code leaves English running. Tests may give a
// language of their own, which must outlive its use.
void useLanguage(std::string_view language);
void useLanguage(const CatalogueLanguage& language);
std::string_view runningLanguage();

}  // namespace suite
