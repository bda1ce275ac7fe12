#include "platform/remembered_choices.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/text_file.h"

namespace suite {

namespace {

namespace fs = std::filesystem;

std::optional<bool> yesOrNo(const std::string& value) {
  if (value == "yes") return true;
  if (value == "no") return false;
  return std::nullopt;
}

}  // namespace

std::string rememberedChoicesFile(const Environment& environment) {
  fs::path folder;
  if (const auto config = environment("XDG_CONFIG_HOME"); config && fs::path(*config).is_absolute())
    folder = *config;
  else if (const auto home = environment("HOME"); home && fs::path(*home).is_absolute())
    folder = fs::path(*home) / ".config";
  else
    return {};
  return (folder / "arithmetic-suite" / "settings").string();
}

std::optional<RememberedChoices> parseRememberedChoices(const std::string& text) {
  RememberedChoices choices;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return std::nullopt;
    const std::string key = line.substr(0, equals);
    const std::optional<bool> value = yesOrNo(line.substr(equals + 1));
    if (!value) return std::nullopt;
    if (key == "fullscreen")
      choices.fullScreen = value;
    else if (key == "mute")
      choices.muted = value;
    else
      return std::nullopt;
  }
  return choices;
}

std::string formatRememberedChoices(const RememberedChoices& choices) {
  std::string text = "# The arithmetic suite's window and sound as the adult last chose them (F11, Ctrl+M).\n";
  if (choices.fullScreen) text += std::string("fullscreen=") + (*choices.fullScreen ? "yes" : "no") + "\n";
  if (choices.muted) text += std::string("mute=") + (*choices.muted ? "yes" : "no") + "\n";
  return text;
}

RememberedChoices readRememberedChoices(const std::string& file, std::string& warning) {
  warning.clear();
  if (file.empty()) return {};
  const TextFileRead read = readTextFileAt(file);
  switch (read.outcome) {
    case TextFileRead::Outcome::read: break;
    case TextFileRead::Outcome::missing: return {};
    case TextFileRead::Outcome::notPlainFile: warning = file + " is not a plain file: it is " + read.detail; break;
    case TextFileRead::Outcome::tooLarge: warning = file + " is far too large"; break;
    case TextFileRead::Outcome::unreadable: warning = file + " cannot be read: " + read.detail; break;
  }
  if (!warning.empty()) return {};
  if (auto choices = parseRememberedChoices(read.text)) return *choices;
  warning = file + " is not a settings file of the suite";
  return {};
}

Outcome<> writeRememberedChoices(const std::string& file, const RememberedChoices& choices) {
  std::error_code error;
  const fs::path path(file);
  fs::create_directories(path.parent_path(), error);
  if (error) return Failure{"cannot make " + path.parent_path().string() + ": " + error.message()};
  const fs::path temporary = path.string() + ".new-" + std::to_string(::getpid());
  std::FILE* out = std::fopen(temporary.c_str(), "we");
  if (!out) return Failure{"cannot write " + temporary.string() + ": " + std::strerror(errno)};
  const std::string text = formatRememberedChoices(choices);
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  const int savedErrno = errno;
  if (std::fclose(out) != 0 || !written) {
    const std::string why = std::strerror(written ? errno : savedErrno);
    fs::remove(temporary, error);
    return Failure{"cannot write " + temporary.string() + ": " + why};
  }
  fs::rename(temporary, path, error);
  if (error) {
    const std::string why = error.message();
    fs::remove(temporary, error);
    return Failure{"cannot replace " + file + ": " + why};
  }
  return {};
}

}  // namespace suite
