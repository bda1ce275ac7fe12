#include "platform/headless/key_script.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace suite {

namespace {

std::string extended(int scan) { return std::string{'\0', static_cast<char>(scan)}; }

const std::vector<std::pair<std::string, std::string>>& namedKeys() {
  static const std::vector<std::pair<std::string, std::string>> keys = [] {
    std::vector<std::pair<std::string, std::string>> k = {
        {"enter", "\r"},        {"esc", "\x1b"},         {"bs", "\b"},          {"tab", "\t"},
        {"space", " "},         {"home", extended(71)},  {"up", extended(72)},  {"pgup", extended(73)},
        {"left", extended(75)}, {"right", extended(77)}, {"end", extended(79)}, {"down", extended(80)},
        {"pgdn", extended(81)}, {"ins", extended(82)},   {"del", extended(83)},
    };
    // Appended rather than written "f" + to_string(f): GCC 12 at -O3 warns
    // falsely (-Wrestrict) about the string concatenation.
    for (int f = 1; f <= 10; ++f) k.emplace_back(std::string("f").append(std::to_string(f)), extended(58 + f));
    return k;
  }();
  return keys;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<std::vector<ScriptStep>> parseKeyScript(std::string_view script, std::string& error) {
  std::vector<ScriptStep> steps;
  for (std::size_t i = 0; i < script.size(); ++i) {
    const char c = script[i];
    if (c == '}') {
      if (i + 1 < script.size() && script[i + 1] == '}') {
        steps.push_back({"}"});
        ++i;
        continue;
      }
      error = "a lone } at position " + std::to_string(i + 1) + " (type }} for a brace)";
      return std::nullopt;
    }
    if (c != '{') {
      steps.push_back({std::string(1, c)});
      continue;
    }
    if (i + 1 < script.size() && script[i + 1] == '{') {
      steps.push_back({"{"});
      ++i;
      continue;
    }
    const std::size_t close = script.find('}', i);
    if (close == std::string_view::npos) {
      error = "an unclosed { at position " + std::to_string(i + 1);
      return std::nullopt;
    }
    const std::string name = lower(script.substr(i + 1, close - i - 1));
    i = close;
    if (name.rfind("wait", 0) == 0) {
      const std::string number = name.substr(4);
      char* end = nullptr;
      const double seconds = std::strtod(number.c_str(), &end);
      if (number.empty() || number[0] != ' ' || end == number.c_str() || *end != '\0' || !(seconds >= 0) ||
          seconds > 86400) {
        error = "{" + name + "} needs a number of seconds, for example {wait 2.5}";
        return std::nullopt;
      }
      steps.push_back({"", seconds});
      continue;
    }
    bool known = false;
    for (const auto& [keyWord, value] : namedKeys()) {
      if (keyWord == name) {
        steps.push_back({value});
        known = true;
        break;
      }
    }
    if (!known) {
      error = "unknown key {" + name + "}";
      return std::nullopt;
    }
  }
  return steps;
}

std::string keyName(std::string_view key) {
  for (const auto& [name, value] : namedKeys()) {
    if (value == key && name != "space") return "{" + name + "}";
  }
  if (key == " ") return "{space}";
  if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && static_cast<unsigned char>(key[0]) < 127)
    return std::string(key);
  std::string out = "{";
  for (std::size_t i = 0; i < key.size(); ++i) {
    if (i) out += ' ';
    out += std::to_string(static_cast<unsigned char>(key[i]));
  }
  return out + "}";
}

}  // namespace suite
