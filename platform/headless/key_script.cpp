// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/key_script.h"

#include <cctype>
#include <cstdlib>

#include "platform/code_page_437.h"

namespace suite {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Each branch leaves i on the last byte it used, so the loop's own ++i lands on the next key or
// brace. The first malformed piece ends the parse with a Failure and the steps gathered so far are
// dropped; an empty script gives no steps.
Outcome<std::vector<ScriptStep>> parseKeyScript(std::string_view script) {
  std::vector<ScriptStep> steps;
  for (std::size_t i = 0; i < script.size(); ++i) {
    const char c = script[i];
    if (c == '}') {
      if (i + 1 < script.size() && script[i + 1] == '}') {
        steps.push_back({Key{'}'}});
        ++i;
        continue;
      }
      return Failure{"a lone } at position " + std::to_string(i + 1) + " (type }} for a brace)"};
    }
    // A character beyond ASCII ("Jörg") is typed as its code in the PC set, as a keyboard types it.
    if (const std::size_t length = utf8Length(c); length > 1 && i + length <= script.size()) {
      if (const std::optional<char> code = pcCodeOfCharacter(script.substr(i, length))) {
        steps.push_back({Key{*code}});
        // "é" is two bytes in UTF-8: i moves on by one here and by one more in the loop.
        i += length - 1;
        continue;
      }
    }
    if (c != '{') {
      steps.push_back({Key{c}});
      continue;
    }
    if (i + 1 < script.size() && script[i + 1] == '{') {
      steps.push_back({Key{'{'}});
      ++i;
      continue;
    }
    const std::size_t close = script.find('}', i);
    if (close == std::string_view::npos) {
      return Failure{"an unclosed { at position " + std::to_string(i + 1)};
    }
    // Lowered because namedKey compares exactly, so {Enter} works as {enter} does; the failures
    // below quote the lowered name.
    const std::string name = lower(script.substr(i + 1, close - i - 1));
    i = close;
    if (name.rfind("wait", 0) == 0) {
      const std::string number = name.substr(4);
      char* end = nullptr;
      const double seconds = std::strtod(number.c_str(), &end);
      // The number keeps its leading space, so {wait2} is refused. The negated comparison turns
      // away NaN as well as negative numbers, and a day is the longest wait.
      if (number.empty() || number[0] != ' ' || end == number.c_str() || *end != '\0' || !(seconds >= 0) ||
          seconds > 86400) {
        return Failure{"{" + name + "} needs a number of seconds, for example {wait 2.5}"};
      }
      steps.push_back({Key{}, seconds});
      continue;
    }
    if (name.rfind("tap", 0) == 0) {
      const std::string number = name.substr(3);
      char* end = nullptr;
      const long row = std::strtol(number.c_str(), &end, 10);
      long column = 0;
      // In {tap 24 3} the first strtol stops at the space after 24 and the second reads 3. A
      // column that is named but out of range becomes -1, which the check below refuses, since 0
      // has to go on meaning that only the row was given.
      if (*end == ' ' && end[1] != ' ') {
        const char* columnStart = end;
        column = std::strtol(columnStart, &end, 10);
        if (end == columnStart || column < 1 || column > 40) column = -1;
      }
      if (number.empty() || number[0] != ' ' || end == number.c_str() || *end != '\0' || row < 1 || row > 25 ||
          column < 0) {
        return Failure{"{" + name +
                       "} needs a text row from 1 to 25 and may name a column from 1 to 40, for example "
                       "{tap 5} or {tap 24 3}"};
      }
      steps.push_back({Key{}, 0, static_cast<int>(row), static_cast<int>(column)});
      continue;
    }
    const std::optional<Key> key = namedKey(name);
    if (!key) return Failure{"unknown key {" + name + "}"};
    steps.push_back({*key});
  }
  return steps;
}

}  // namespace suite
