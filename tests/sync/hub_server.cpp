// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sync/hub_server.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace suite::testing {

namespace {

using namespace std::chrono_literals;

// A busy machine starts a program slowly; a hub that has not said where it
// listens by then is not coming.
constexpr auto startPatience = 30s;

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What follows `label` up to the end of its line, where it begins a line (or,
// with `anywhere`, wherever it is); empty when it is not there.
std::string valueAfter(const std::string& text, const std::string& label, bool anywhere = false) {
  for (std::size_t at = text.find(label); at != std::string::npos; at = text.find(label, at + 1)) {
    if (!anywhere && at != 0 && text[at - 1] != '\n') continue;
    const std::size_t begin = at + label.size(), end = text.find_first_of(" \t\r\n", begin);
    if (end == std::string::npos) return "";  // not yet the whole line
    return text.substr(begin, end - begin);
  }
  return "";
}

}  // namespace

std::unique_ptr<HubServer> HubServer::start(std::string& why, const std::optional<Tls>& tls) {
  if (::access(HUB_PROGRAM, X_OK) != 0) {
    why = std::string("the hub program ") + HUB_PROGRAM + " is not built";
    return nullptr;
  }
  std::unique_ptr<HubServer> hub(new HubServer);
  std::string pattern = (std::filesystem::temp_directory_path() / "suite-hub-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    why = "cannot make a state folder for the hub";
    return nullptr;
  }
  hub->state_ = pattern;
  hub->tls_ = tls;
  const ProgramRun made = hub->command({"class", "add", "Class 2B"});
  hub->classId_ = valueAfter(made.out, "class: ");
  hub->joinCode_ = valueAfter(made.out, "join code: ");
  if (made.status != 0 || hub->classId_.empty() || hub->joinCode_.empty()) {
    why = "the hub made no class (status " + std::to_string(made.status) + "): " + made.out + made.errors;
    return nullptr;
  }
  if (!hub->serve("127.0.0.1:0", why)) return nullptr;
  return hub;
}

HubServer::~HubServer() {
  stop();
  std::error_code ignored;
  if (!state_.empty()) std::filesystem::remove_all(state_, ignored);
}

std::string HubServer::url() const { return std::string(tls_ ? "https://" : "http://") + address_; }

ProgramRun HubServer::command(const std::vector<std::string>& arguments) const {
  std::vector<std::string> argv = {HUB_PROGRAM, "--state", state_.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return runProgram(argv);
}

std::string HubServer::exportedGames() const { return command({"export", classId_}).out; }

bool HubServer::serve(const std::string& listen, std::string& why) {
  const std::filesystem::path said = state_ / "serve.out";
  std::vector<std::string> argv = {HUB_PROGRAM, "--state", state_.string(), "serve", "--listen", listen};
  if (tls_) argv.insert(argv.end(), {"--tls-cert", tls_->certificate, "--tls-key", tls_->key});
  pid_ = ::fork();
  if (pid_ < 0) {
    why = "cannot start the hub";
    return false;
  }
  if (pid_ == 0) {
    const int out = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0) ::_exit(126);
    ::dup2(out, 1);
    ::dup2(out, 2);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  for (const auto until = std::chrono::steady_clock::now() + startPatience; std::chrono::steady_clock::now() < until;
       std::this_thread::sleep_for(20ms)) {
    const std::string text = fileText(said);
    if (const std::string address = valueAfter(text, "listening on ", true); !address.empty()) {
      address_ = address;
      return true;
    }
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      why = "the hub ended as it started: " + text;
      return false;
    }
  }
  why = "the hub did not say where it listens within " + std::to_string(startPatience.count()) + " s";
  stop();
  return false;
}

void HubServer::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  // A hub that does not end on SIGTERM is the hub's own tests' fault; this one must not outlive the test.
  for (const auto until = std::chrono::steady_clock::now() + startPatience; std::chrono::steady_clock::now() < until;
       std::this_thread::sleep_for(20ms))
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

bool HubServer::restart(std::string& why) {
  stop();
  return serve(address_, why);
}

}  // namespace suite::testing
