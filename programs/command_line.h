// The command line of the five programs, for the adult who starts them: the
// child never needs it. Every program takes --help, --version, --fullscreen,
// --window and --mute; QUORIX also takes --menu FILE.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace suite {

struct CommandLine {
  enum class Action { run, help, version, refuse };
  Action action = Action::run;
  // The later of --fullscreen and --window counts; neither: the choice remembered from the last time.
  std::optional<bool> fullScreen;
  bool mute = false;
  std::optional<std::string> menuFile;
  std::string problem;  // for refuse: one line naming what was wrong
};

// `program` is the lower-case name of the program started, as in "quorix".
CommandLine parseCommandLine(std::string_view program, std::span<const std::string_view> arguments);

std::string usageText(std::string_view program);
std::string helpText(std::string_view program);
std::string versionText(std::string_view program, std::string_view version);

}  // namespace suite
