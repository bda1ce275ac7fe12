// SPDX-License-Identifier: GPL-3.0-or-later
// Which language the suite speaks: the one an adult asks for with
// --language, else the environment's, read as gettext reads it, else English.
// A list is a gettext language list ("de_DE.UTF-8:fr") or a browser's
// language tag ("de-DE"); each item names a language with its country
// ("de_AT", which falls back to "de") or without.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/outcome.h"

namespace suite {

// English, then every language the suite was built with.
std::vector<std::string_view> availableLanguages();

// "en, de, fr and es", for a message.
std::string availableLanguagesText();

// The language an item of a list names, if there is one.
std::optional<std::string_view> availableLanguageOf(std::string_view item);

// The first item of the list that names a language there is.
std::optional<std::string_view> firstAvailableLanguage(std::string_view list);

// An adult's list: every item must name a language there is, so that a
// mistyped one is said rather than passed over; the first is chosen.
Outcome<std::string_view> languageOfArgument(std::string_view list);

// As gettext chooses: the locale is LC_ALL, else LC_MESSAGES, else LANG;
// in the locale C or POSIX (or none) the suite speaks English; else the
// list LANGUAGE, when set, names the language (English when none of it is
// there), else the locale does.
using EnvironmentVariable = std::function<std::optional<std::string>(const char*)>;
std::string_view languageOfEnvironment(const EnvironmentVariable& variable);

}  // namespace suite
