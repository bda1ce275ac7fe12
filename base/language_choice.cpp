// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/language_choice.h"

#include "base/catalogue.h"

namespace suite {

namespace {

// Turns a list of languages or the environment into one of the catalogue's codes. itemsOf() cuts a
// list at its colons and drops empty items, availableLanguageOf() reduces an item to a code, and
// availableCode() looks for exactly that code among the available ones. The views of a chosen
// language point at the catalogue's codes, not into the list, so they outlast the text they were
// read from.
std::vector<std::string_view> itemsOf(std::string_view list) {
  std::vector<std::string_view> items;
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(':', start);
    if (end == std::string_view::npos) end = list.size();
    if (end > start) items.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

// ASCII only, so the result does not change with the process's locale, as std::tolower's can.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

std::optional<std::string_view> availableCode(std::string_view code) {
  for (const std::string_view language : availableLanguages())
    if (language == code) return language;
  return std::nullopt;
}

}  // namespace

std::vector<std::string_view> availableLanguages() {
  std::vector<std::string_view> languages{englishCode};
  for (const CatalogueLanguage& language : builtLanguages()) languages.push_back(language.code);
  return languages;
}

std::string availableLanguagesText() {
  const std::vector<std::string_view> languages = availableLanguages();
  return listedText(std::vector<std::string>(languages.begin(), languages.end()));
}

// "de_DE.UTF-8@euro" and "de-de" are both "de_DE", then "de".
std::optional<std::string_view> availableLanguageOf(std::string_view item) {
  // Without '.' or '@' the search gives npos, and substr keeps the whole item.
  item = item.substr(0, item.find_first_of(".@"));
  const std::size_t split = item.find_first_of("_-");
  std::string language;
  for (const char c : item.substr(0, split)) language += lower(c);
  if (split != std::string_view::npos) {
    // The country form is tried first: "pt-br" looks for "pt_BR" and only then for "pt".
    std::string withCountry = language + "_";
    for (const char c : item.substr(split + 1)) withCountry += upper(c);
    if (const auto found = availableCode(withCountry)) return found;
  }
  return availableCode(language);
}

std::optional<std::string_view> firstAvailableLanguage(std::string_view list) {
  for (const std::string_view item : itemsOf(list))
    if (const auto found = availableLanguageOf(item)) return found;
  return std::nullopt;
}

Outcome<std::string_view> languageOfArgument(std::string_view list) {
  const std::vector<std::string_view> items = itemsOf(list);
  // TRANSLATORS: {1} lists the language codes there are, as "en, de, fr and es".
  if (items.empty())
    return Failure{filled(trUtf8("no language is named; the languages are {1}"), {availableLanguagesText()})};
  // All items are checked before the first is chosen, so a list with a good first item and an
  // unknown second one fails.
  for (const std::string_view item : items)
    if (!availableLanguageOf(item))
      // TRANSLATORS: {1} is the language asked for, {2} lists the language codes there are.
      return Failure{
          filled(trUtf8("there is no language \"{1}\"; the languages are {2}"), {item, availableLanguagesText()})};
  // There is at least one item, and the loop has found a language for each, so the optional holds
  // a value.
  return *availableLanguageOf(items.front());
}

std::string_view languageOfEnvironment(const EnvironmentVariable& variable) {
  const auto set = [&variable](const char* name) {
    std::optional<std::string> value = variable(name);
    // An empty variable counts as unset, so the next one is asked.
    return value && !value->empty() ? value : std::nullopt;
  };
  std::optional<std::string> locale = set("LC_ALL");
  if (!locale) locale = set("LC_MESSAGES");
  if (!locale) locale = set("LANG");
  // Has to come before LANGUAGE is read, which must have no effect in these locales.
  if (!locale || *locale == "C" || *locale == "POSIX") return englishCode;
  if (const std::optional<std::string> list = set("LANGUAGE"))
    return firstAvailableLanguage(*list).value_or(englishCode);
  return availableLanguageOf(*locale).value_or(englishCode);
}

}  // namespace suite
