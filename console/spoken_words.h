// SPDX-License-Identifier: GPL-3.0-or-later
// What the suite says to a child who listens through a screen reader, beyond
// the text its screens print: the problems its large digits and columns show,
// and the banner its key caps draw. Every such sentence is here, by an id, so
// that a catalogue of languages can take them as they are.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "base/catalogue.h"

namespace suite {

enum class SpokenWords {
  sum,             // "{1} plus {2}"
  difference,      // "{1} minus {2}"
  continueBanner,  // the drawn caps at the foot of the screen
};

struct SpokenEntry {
  constexpr SpokenEntry(SpokenWords said, TextInContext text) : words(said), id(text.context), english(text.english) {}
  SpokenWords words;
  std::string_view id;       // the catalogue's context for the sentence
  std::string_view english;  // {1}, {2} stand for the values
};

// TRANSLATORS: what a screen reader says of the suite's pictures: a problem the large digits show ({1} plus
// {2}, where {1} may itself be a sum), and the banner's drawn keys.
inline constexpr SpokenEntry spokenTable[] = {
    {SpokenWords::sum, markedc("spoken-sum", "{1} plus {2}")},
    {SpokenWords::difference, markedc("spoken-difference", "{1} minus {2}")},
    {SpokenWords::continueBanner, markedc("spoken-continue-banner", "Push SPACE bar or Esc")},
};

// The sentence in the running language with its values in place of {1}, {2}, ...
std::string spoken(SpokenWords words, std::initializer_list<std::string_view> values = {});

}  // namespace suite
