// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/state_folder.h"

#include <filesystem>

#include "record/private_folder.h"

namespace suite::hub {

namespace {

std::optional<std::string> absoluteVariable(const Environment& environment, const char* name) {
  std::optional<std::string> value = environment(name);
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  return value;
}

struct Choice {
  std::string folder;
  bool hubsOwn = false;  // named by the hub, not by the adult or the service
};

std::optional<Choice> chosenFolder(const std::optional<std::string>& given, const Environment& environment) {
  if (given) return Choice{*given};
  // systemd gives a list when the unit names several folders: the first is the hub's.
  if (std::optional<std::string> service = absoluteVariable(environment, "STATE_DIRECTORY"))
    return Choice{service->substr(0, service->find(':'))};
  if (std::optional<std::string> state = absoluteVariable(environment, "XDG_STATE_HOME"))
    return Choice{*state + "/" + hubFolderName, true};
  if (std::optional<std::string> home = absoluteVariable(environment, "HOME"))
    return Choice{*home + "/.local/state/" + hubFolderName, true};
  return std::nullopt;
}

}  // namespace

Outcome<std::string> stateFolder(const std::optional<std::string>& given, const Environment& environment) {
  const std::optional<Choice> choice = chosenFolder(given, environment);
  if (!choice) return Failure{"there is no state folder: neither HOME nor XDG_STATE_HOME is set; give --state DIR"};
  namespace fs = std::filesystem;
  if (const std::error_code error = makePrivateFolder(choice->folder))
    return Failure{"cannot make the state folder " + choice->folder + ": " + error.message()};
  // What the hub keeps about children is nobody else's, whoever made its folder first.
  std::error_code ignored;
  if (choice->hubsOwn) fs::permissions(choice->folder, fs::perms::owner_all, fs::perm_options::replace, ignored);
  return choice->folder;
}

}  // namespace suite::hub
