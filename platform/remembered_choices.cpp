// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/remembered_choices.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "base/catalogue.h"
#include "platform/text_file.h"
#include "record/private_folder.h"

namespace suite {

namespace {

namespace fs = std::filesystem;

// The match is exact: "Yes" or "yes " gives nothing, and the parser then refuses the file.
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
  return (folder / suiteFolderName / "settings").string();
}

std::optional<RememberedChoices> parseRememberedChoices(const std::string& text) {
  RememberedChoices choices;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    // The split is at the first '=' and nothing is trimmed: "mute=yes=no" has the value "yes=no"
    // and is refused, as is "mute = yes".
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return std::nullopt;
    const std::string key = line.substr(0, equals);
    const std::optional<bool> value = yesOrNo(line.substr(equals + 1));
    if (!value) return std::nullopt;
    // A repeated key is allowed and its last line wins.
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
  // An unset choice writes no line, so it reads back as never chosen rather than as "no".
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
  // The warning was cleared at the start, so here it also tells whether the switch met a failure.
  if (!warning.empty()) return {};
  if (auto choices = parseRememberedChoices(read.text)) return *choices;
  warning = file + " is not a settings file of the suite";
  return {};
}

namespace {

// A file with no write permission for anyone, or none for this user, was
// made read-only on purpose (a kiosk locked by its adult): moving a new file
// over it would undo that, since only the folder's permission is asked.
bool isReadOnly(const std::string& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return false;
  return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(file.c_str(), W_OK) != 0;
}

}  // namespace

Outcome<> writeRememberedChoices(const std::string& file, const RememberedChoices& choices) {
  // TRANSLATORS: why the window's and the sound's settings are not kept; {1} is a file, {2} the system's reason.
  if (isReadOnly(file)) return Failure{filled(trUtf8("{1} is read-only, and is kept as it is"), {file})};
  std::error_code error;
  // Through a link to where it points, so that a settings file the adult keeps
  // elsewhere stays there and the link stays a link.
  fs::path path(file);
  if (fs::is_symlink(path, error))
    if (fs::path target = fs::canonical(path, error); !error) path = std::move(target);
  if (const std::error_code folderError = makePrivateFolder(path.parent_path()))
    return Failure{filled(trUtf8("cannot make {1}: {2}"), {path.parent_path().string(), folderError.message()})};
  const fs::path temporary = path.string() + ".new-" + std::to_string(::getpid());
  // The user's own, as the folder is: how a child's computer is set up is nobody else's.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
  std::FILE* out = fd < 0 ? nullptr : ::fdopen(fd, "w");
  if (!out) {
    const std::string why = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return Failure{filled(trUtf8("cannot write {1}: {2}"), {temporary.string(), why})};
  }
  const std::string text = formatRememberedChoices(choices);
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  const int savedErrno = errno;
  if (std::fclose(out) != 0 || !written) {
    const std::string why = std::strerror(written ? errno : savedErrno);
    fs::remove(temporary, error);
    return Failure{filled(trUtf8("cannot write {1}: {2}"), {temporary.string(), why})};
  }
  fs::rename(temporary, path, error);
  if (error) {
    const std::string why = error.message();
    fs::remove(temporary, error);
    return Failure{filled(trUtf8("cannot replace {1}: {2}"), {file, why})};
  }
  return {};
}

}  // namespace suite
