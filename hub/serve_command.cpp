// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/serve_command.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>

#include "hub/requester_address.h"
#include "hub/server.h"
#include "record/adult_message.h"

namespace suite::hub {

namespace {

namespace fs = std::filesystem;

// What the adult typed after "serve", each option once.
struct ServeArguments {
  // Keyed by the option as typed, its dashes included.
  std::map<std::string, std::string> values;
  // Empty while the arguments can be used; otherwise the first thing wrong, at which reading
  // stops.
  std::string problem;
};

ServeArguments readArguments(const std::vector<std::string>& arguments) {
  static const std::vector<std::string> options{"--listen", "--tls-cert", "--tls-key", "--page", "--trusted-proxy"};
  ServeArguments read;
  // Each turn takes an option and, through the second step of i, the value after it. That value is
  // not examined: "--listen --page" gives --listen the value "--page".
  for (std::size_t i = 0; i < arguments.size() && read.problem.empty(); ++i) {
    const std::string& option = arguments[i];
    if (std::find(options.begin(), options.end(), option) == options.end())
      read.problem = "serve takes no " + option;
    else if (i + 1 >= arguments.size())
      read.problem = option + " needs a value";
    else if (!read.values.emplace(option, arguments[++i]).second)
      read.problem = option + " is given twice";
  }
  // A count in a map is 0 or 1, so the two differ exactly when one of the pair is missing.
  // serveCommand relies on this when it reads the key.
  if (read.problem.empty() && read.values.count("--tls-cert") != read.values.count("--tls-key"))
    read.problem = "--tls-cert and --tls-key are given together: the certificate and its key";
  return read;
}

// The folder of the running program; empty when the system does not say.
fs::path programFolder() {
  // With an error code, a link that cannot be read gives an empty path instead of an exception.
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self.parent_path();
}

// Where the hub's package installs the page's build, found from the program's
// own folder, so that any prefix works.
fs::path installedPage() { return (programFolder() / HUB_PAGE_FROM_BIN).lexically_normal(); }

// The page's folder as a canonical path, or nothing, said, when there is none.
std::optional<fs::path> pageFolder(const std::optional<std::string>& given) {
  const fs::path folder = given ? fs::path(*given) : installedPage();
  std::error_code error;
  // canonical resolves links and relative parts and fails when the path does not exist; the next
  // line also turns away a path that is a file.
  const fs::path real = fs::canonical(folder, error);
  if (!error && fs::is_directory(real, error)) return real;
  // Not a reason to stop: the caller leaves the page unset and the hub starts all the same.
  tellAdult("the page's folder " + folder.string() + " is not there, so the hub serves its API only" +
            (given ? "" : ": give --page the folder scripts/web.sh builds"));
  return std::nullopt;
}

}  // namespace

int serveCommand(Store& store, const std::vector<std::string>& arguments) {
  const ServeArguments read = readArguments(arguments);
  if (!read.problem.empty()) {
    tellAdult("serve: " + read.problem);
    tellAdult(
        "usage: arithmetic-suite-hub serve [--listen HOST:PORT] [--tls-cert FILE --tls-key FILE] [--page DIR] "
        "[--trusted-proxy ADDRESS]");
    return 2;
  }
  // An option's value, or nothing when it was not given, which lets each setting below choose its
  // own default.
  auto value = [&](const char* option) -> std::optional<std::string> {
    const auto found = read.values.find(option);
    return found == read.values.end() ? std::nullopt : std::optional<std::string>(found->second);
  };
  ServerSettings settings;
  Outcome<ListenAddress> listen = parseListenAddress(value("--listen").value_or(defaultListenAddress));
  if (!listen) {
    tellAdult("serve: --listen takes HOST:PORT, " + listen.problem());
    return 2;
  }
  settings.listen = *listen;
  // The key is read without a check of its own, since readArguments refuses a certificate without
  // one.
  if (value("--tls-cert")) settings.tls = TlsFiles{*value("--tls-cert"), *value("--tls-key")};
  if (const auto proxy = value("--trusted-proxy")) {
    // Written in the same form as the address each connection is given in the server, since the
    // two are handed on together to find the requester.
    settings.trustedProxy = normalAddress(*proxy);
    if (!settings.trustedProxy) {
      tellAdult("serve: --trusted-proxy takes the reverse proxy's IP address, and " + *proxy + " is none");
      return 2;
    }
  }
  settings.page = pageFolder(value("--page"));
  // The server keeps a reference to these settings, which holds because serve returns only after
  // the server is gone. Standard output gets the "listening on" line; messages for the adult go to
  // standard error.
  return serve(store, settings, std::cout);
}

}  // namespace suite::hub
