// SPDX-License-Identifier: GPL-3.0-or-later
// The language the suite speaks, chosen as users of gettext's programs expect
// from the environment, and from --language.
#include "base/language_choice.h"

#include <gtest/gtest.h>

#include <map>

#include "base/catalogue.h"
#include "programs/command_line.h"

namespace suite::testing {
namespace {

EnvironmentVariable environmentOf(std::map<std::string, std::string> variables) {
  return [variables](const char* name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

TEST(LanguageChoice, TheEnvironmentIsReadAsGettextReadsIt) {
  const struct {
    std::map<std::string, std::string> variables;
    std::string_view language;
  } cases[] = {
      {{}, "en"},
      {{{"LANG", "de_DE.UTF-8"}}, "de"},
      {{{"LANG", "fr_CA.UTF-8@something"}}, "fr"},
      {{{"LANG", "pt_BR.UTF-8"}}, "en"},
      // The locale's categories: LC_ALL, then LC_MESSAGES, then LANG; an empty one is not set.
      {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "fr"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "es"},
      // LANGUAGE, a list, wins over the locale, its first language there is chosen...
      {{{"LANGUAGE", "pt:es:de"}, {"LANG", "de_DE.UTF-8"}}, "es"},
      {{{"LANGUAGE", ""}, {"LANG", "de_DE.UTF-8"}}, "de"},
      {{{"LANGUAGE", "en:de"}, {"LANG", "de_DE.UTF-8"}}, "en"},
      // ... and when none of it is there, the program speaks its own English, not the locale's.
      {{{"LANGUAGE", "pt:it"}, {"LANG", "de_DE.UTF-8"}}, "en"},
      // In the locale C or POSIX, or none, LANGUAGE is not read.
      {{{"LANGUAGE", "de"}}, "en"},
      {{{"LANGUAGE", "de"}, {"LANG", "C"}}, "en"},
      {{{"LANGUAGE", "de"}, {"LC_ALL", "POSIX"}, {"LANG", "fr_FR.UTF-8"}}, "en"},
      {{{"LANGUAGE", "de"}, {"LANG", "C.UTF-8"}}, "de"},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& [name, value] : c.variables) shown += name + "=" + value + " ";
    EXPECT_EQ(languageOfEnvironment(environmentOf(c.variables)), c.language) << shown;
  }
}

TEST(LanguageChoice, AnAdultsListNamesLanguagesThereAre) {
  const struct {
    std::string_view list, language;
  } chosen[] = {
      {"de", "de"},       {"de_DE", "de"},       {"de-DE", "de"}, {"DE-de", "de"},    {"de:fr", "de"},
      {"fr_CA:de", "fr"}, {"es_MX.UTF-8", "es"}, {"en", "en"},    {"en_GB:de", "en"},
  };
  for (const auto& c : chosen) {
    const Outcome<std::string_view> language = languageOfArgument(c.list);
    ASSERT_TRUE(language) << c.list << ": " << language.problem();
    EXPECT_EQ(*language, c.language) << c.list;
  }
  const struct {
    std::string_view list;
    std::string problem;
  } refused[] = {
      {"xx", "there is no language \"xx\"; the languages are en, de, fr and es"},
      {"de:pt_BR", "there is no language \"pt_BR\"; the languages are en, de, fr and es"},
      {"", "no language is named; the languages are en, de, fr and es"},
      {"::", "no language is named; the languages are en, de, fr and es"},
  };
  for (const auto& c : refused) EXPECT_EQ(languageOfArgument(c.list).problem(), c.problem) << c.list;
}

// --language wins over the environment, wherever it stands among the options.
TEST(LanguageChoice, TheCommandLinesLanguageWinsOverTheEnvironment) {
  const EnvironmentVariable german = environmentOf({{"LANG", "de_DE.UTF-8"}});
  const struct {
    std::vector<std::string_view> arguments;
    std::string_view language;
  } cases[] = {
      {{}, "de"},
      {{"--mute", "--language", "fr"}, "fr"},
      {{"--language=es_ES", "--mute"}, "es"},
      {{"--language", "en"}, "en"},
      // After "--" nothing is an option.
      {{"--", "--language", "fr"}, "de"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(chooseLanguage(c.arguments, german)) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(runningLanguage(), c.language) << ::testing::PrintToString(c.arguments);
    const CommandLine line = parseCommandLine("quorix", c.arguments);
    if (!c.arguments.empty() && c.arguments.front() != "--") {
      EXPECT_EQ(line.action, CommandLine::Action::run);
    }
  }
  // A refusal speaks the environment's language; in an English one:
  const std::vector<std::string_view> unknown = {"--language", "xx"};
  EXPECT_EQ(chooseLanguage(unknown, environmentOf({{"LANG", "en_US.UTF-8"}})).problem(),
            "--language: there is no language \"xx\"; the languages are en, de, fr and es");
  const std::vector<std::string_view> missing = {"--language"};
  EXPECT_EQ(parseCommandLine("quorix", missing).problem,
            "--language needs a language, as in --language de or --language fr_FR:de");
  useLanguage(englishCode);
}

}  // namespace
}  // namespace suite::testing
