// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/hub_command_line.h"

#include <array>
#include <charconv>
#include <string_view>

namespace suite::hub {

namespace {

// A command: its words, then the names of the arguments it takes (CLASS is a
// class's number); `serve` takes its own options, which its code reads.
struct CommandShape {
  std::vector<std::string_view> words;
  // Their number is the exact count the command needs. The name CLASS also has its value checked
  // as a class's number; other names are used only in messages.
  std::vector<std::string_view> arguments;
  bool takesProblems = false;
  // Turns off the checks of the arguments' count and values.
  bool takesAnything = false;
};

// shapeOf takes the first match, so a shape whose words begin another shape's must come after the
// longer one. At present none does.
const std::array<CommandShape, 8> commands = {{
    {{"class", "add"}, {"NAME"}},
    {{"class", "list"}, {}},
    {{"class", "join-code"}, {"CLASS"}},
    {{"class", "close-join"}, {"CLASS"}},
    {{"device", "list"}, {"CLASS"}},
    {{"device", "revoke"}, {"CLASS", "DEVICE"}},
    {{"export"}, {"CLASS"}, true},
    {{"serve"}, {}, false, true},
}};

// Starts from a fresh line, so nothing read so far is carried along, and the action keeps its
// default, refuse.
HubCommandLine refused(std::string problem) {
  HubCommandLine line;
  line.problem = std::move(problem);
  return line;
}

std::string joined(const std::vector<std::string_view>& words) {
  std::string text;
  for (const std::string_view word : words) text += (text.empty() ? "" : " ") + std::string(word);
  return text;
}

// Compares only the leading words, leaving the rest as arguments: "class add Blue" matches "class
// add". Lines shorter than the shape are skipped first, which keeps words[i] in range. The pointer
// leads into the constant table, so it stays valid; it is null when nothing matches.
const CommandShape* shapeOf(const std::vector<std::string>& words) {
  for (const CommandShape& shape : commands) {
    if (words.size() < shape.words.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < shape.words.size(); ++i) same = same && words[i] == shape.words[i];
    if (same) return &shape;
  }
  return nullptr;
}

// The command's words checked against its shape.
HubCommandLine shaped(HubCommandLine line) {
  if (line.command.empty()) return refused("name a command");
  const CommandShape* shape = shapeOf(line.command);
  if (!shape) {
    const std::string& first = line.command.front();
    // For these two the second word picks the command, so it is named too: "class foo" is reported
    // whole, while "class" alone is reported as it stands.
    if ((first == "class" || first == "device") && line.command.size() > 1)
      return refused("unknown command " + first + " " + line.command[1]);
    return refused("unknown command " + first);
  }
  const std::string name = joined(shape->words);
  // Marks where the arguments begin: for "device revoke 3 X" it is 2, and command[2] is the class.
  line.commandWords = shape->words.size();
  // Stands before the return for serve, so --problems typed ahead of serve is refused as well.
  if (line.problems && !shape->takesProblems) return refused("--problems belongs to export");
  if (shape->takesAnything) return line;
  const std::size_t given = line.command.size() - shape->words.size();
  // "device revoke 3" gives one argument where two are needed, and the message lists CLASS DEVICE;
  // with three given it adds that there are too many.
  if (given != shape->arguments.size()) {
    const std::string wanted = shape->arguments.empty() ? "no arguments" : joined(shape->arguments);
    return refused(name + " takes " + wanted + (given > shape->arguments.size() ? ": too many given" : ""));
  }
  for (std::size_t i = 0; i < given; ++i) {
    const std::string& value = line.command[shape->words.size() + i];
    if (shape->arguments[i] == "CLASS" && !classNumber(value))
      return refused(name + ": CLASS is a class's number, as `class list` shows it, not " += value);
  }
  return line;
}

}  // namespace

std::optional<std::int64_t> classNumber(const std::string& typed) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
  // from_chars stops at the first character that is no digit, so end must have reached the end of
  // the text: "12a" and " 12" fail, "007" gives 7. A number too large for 64 bits sets error. The
  // test for empty comes first because typed[0] is read next.
  if (typed.empty() || typed[0] == '-' || typed[0] == '+' || error != std::errc() ||
      end != typed.data() + typed.size() || value <= 0)
    return std::nullopt;
  return value;
}

// Takes options out wherever they stand, gathers the other words in order, and checks them against
// the command's shape at the end. Help and version return at once, so nothing after them is looked
// at, but a fault before them is refused first.
HubCommandLine parseHubCommandLine(const std::vector<std::string>& arguments) {
  HubCommandLine line;
  line.action = HubCommandLine::Action::run;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    // True only once serve has been read as the first command word, so its own options must follow
    // it; ahead of it they are unknown options.
    const bool serving = !line.command.empty() && line.command.front() == "serve";
    // A lone "-" and an empty text count as words, not options. After "--" everything does, which
    // lets a class's name begin with a dash: class add -- -Blue.
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      line.command.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
    } else if (word == "--help" || word == "-h") {
      line.action = HubCommandLine::Action::help;
      return line;
    } else if (word == "--version") {
      line.action = HubCommandLine::Action::version;
      return line;
    } else if (word == "--state" || word == "--database") {
      std::optional<std::string>& slot = word == "--state" ? line.state : line.database;
      // The next word is the value whatever it looks like: "--state --help" names a folder called
      // --help. The increment below keeps the loop from reading it again as an option.
      if (i + 1 >= arguments.size()) return refused(word + " needs a value");
      if (slot) return refused(word + " is given twice");
      slot = arguments[++i];
      if (slot->empty()) return refused(word + " needs a value");
    } else if (word == "--problems" && !serving) {
      line.problems = true;
    } else if (serving) {
      // The server's own options are its code's to read.
      line.command.push_back(word);
    } else {
      return refused("unknown option " + word);
    }
  }
  // Checked after the loop, since the two may stand in either order and on either side of the
  // command.
  if (line.state && line.database) return refused("--state and --database both name the store: give one of them");
  return shaped(std::move(line));
}

std::string hubUsage() {
  return std::string("usage: ") + hubName +
         " [--state DIR | --database URL] COMMAND [ARGUMENTS]\n"
         "       " +
         hubName + " --help | --version\n";
}

// This text is not made from the table of commands, so a change to a command or an option has to
// be made here as well.
std::string hubHelp() {
  return hubUsage() +
         "\n"
         "The class hub: a school's own server that a class's devices keep their games on.\n"
         "\n"
         "Commands (CLASS is a class's number, as `class list` shows it):\n"
         "  class add NAME            make a class; prints its number, join code and read token\n"
         "  class list                the classes, their devices and games, and their open join codes\n"
         "  class join-code CLASS     a new join code for the class (the old one ends), valid 7 days\n"
         "  class close-join CLASS    no device joins the class until a new code is made\n"
         "  device list CLASS         the class's devices\n"
         "  device revoke CLASS DEVICE  the device's games are no longer taken\n"
         "  export CLASS [--problems]  the class's games (or their problems) as the record's CSV\n"
         "  serve [--listen HOST:PORT] [--tls-cert FILE --tls-key FILE] [--page DIR]\n"
         "        [--trusted-proxy ADDRESS]\n"
         "                            serve the devices and the page (default 127.0.0.1:8080)\n"
         "\n"
         "The store, before or after the command:\n"
         "  --database URL  sqlite:PATH or postgresql://...\n"
         "  --state DIR     the folder of the SQLite store hub.sqlite3; by default\n"
         "                  $STATE_DIRECTORY, else $XDG_STATE_HOME/arithmetic-suite-hub,\n"
         "                  else ~/.local/state/arithmetic-suite-hub\n";
}

}  // namespace suite::hub
