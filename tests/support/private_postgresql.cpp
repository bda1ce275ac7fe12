// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/private_postgresql.h"

#include <fcntl.h>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace suite::testing {

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string binaries = "/usr/lib/postgresql/15/bin";
// The cluster's superuser, whichever system user runs it.
constexpr const char* superuser = "hub";
// A loaded machine may take a while to bring a server up or down.
constexpr auto patience = 60s;

// The user the server runs as: PostgreSQL refuses to run as root.
struct ServerUser {
  bool change = false;
  uid_t uid = 0;
  gid_t gid = 0;
};

ServerUser serverUser() {
  if (::geteuid() != 0) return {};
  const passwd* nobody = ::getpwnam("nobody");
  if (!nobody) return {true, 65534, 65534};
  return {true, nobody->pw_uid, nobody->pw_gid};
}

// Starts `argv` as the server's user in `folder` (the test's own may be one
// that user cannot enter), its output appended to `log`; with
// `tied`, it gets SIGQUIT (PostgreSQL's immediate shutdown) should the test
// die first, so that no server outlives its test.
pid_t spawn(const std::vector<std::string>& argv, const std::string& folder, const std::string& log, bool tied) {
  const ServerUser user = serverUser();
  const pid_t parent = ::getpid();
  // Made before the fork: a test's other threads may hold the allocator's lock.
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (out >= 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
  }
  const int nothing = ::open("/dev/null", O_RDONLY);
  if (nothing >= 0) ::dup2(nothing, 0);
  if (user.change && (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)) ::_exit(126);
  if (::chdir(folder.c_str()) != 0) ::_exit(126);
  // After the change of user, which clears it.
  if (tied) {
    ::prctl(PR_SET_PDEATHSIG, SIGQUIT);
    if (::getppid() != parent) ::_exit(125);
  }
  ::execv(args[0], args.data());
  ::_exit(127);
}

int waitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::string missingPostgresql() {
  for (const char* tool : {"initdb", "postgres"})
    if (::access((binaries + "/" + tool).c_str(), X_OK) != 0)
      return binaries + "/" + tool + " is missing (Debian's postgresql-15 provides it)";
  return {};
}

std::unique_ptr<PrivatePostgresql> PrivatePostgresql::start(std::string& why) {
  if (why = missingPostgresql(); !why.empty()) return nullptr;
  std::string folder = "/tmp/suite-postgresql-XXXXXX";
  if (!::mkdtemp(folder.data())) {
    why = "cannot make a folder for the server";
    return nullptr;
  }
  std::unique_ptr<PrivatePostgresql> cluster(new PrivatePostgresql);
  cluster->folder_ = folder;
  const ServerUser user = serverUser();
  if (user.change && ::chown(folder.c_str(), user.uid, user.gid) != 0) {
    why = "cannot give the folder " + folder + " to the server's user";
    return nullptr;
  }
  // No fsync while it is made: a test's cluster need not survive the machine.
  const int made = waitFor(spawn({binaries + "/initdb", "-D", folder + "/data", "-U", superuser, "--auth=trust",
                                  "--no-sync", "-E", "UTF8", "--locale=C"},
                                 folder, folder + "/initdb.log", false));
  if (made != 0) {
    why = "initdb ended with status " + std::to_string(made) + ": " + fileText(folder + "/initdb.log");
    return nullptr;
  }
  if (!cluster->startServer(why)) return nullptr;
  return cluster;
}

bool PrivatePostgresql::startServer(std::string& why) {
  server_ = spawn({binaries + "/postgres", "-D", folder_ + "/data", "-k", folder_, "-c", "listen_addresses="}, folder_,
                  folder_ + "/server.log", true);
  const std::string conninfo = url();
  for (const auto until = std::chrono::steady_clock::now() + patience;;) {
    if (PQping(conninfo.c_str()) == PQPING_OK) return true;
    int status = 0;
    if (::waitpid(server_, &status, WNOHANG) == server_) {
      server_ = -1;
      why = "postgres ended at its start: " + log();
      return false;
    }
    if (std::chrono::steady_clock::now() > until) {
      stop(true);
      why = "postgres did not start: " + log();
      return false;
    }
    std::this_thread::sleep_for(50ms);
  }
}

void PrivatePostgresql::stop(bool abruptly) {
  if (server_ <= 0) return;
  ::kill(server_, abruptly ? SIGQUIT : SIGINT);
  waitFor(server_);
  server_ = -1;
}

bool PrivatePostgresql::restart(std::string& why) { return running() || startServer(why); }

PrivatePostgresql::~PrivatePostgresql() {
  stop();
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

std::string PrivatePostgresql::url(const std::string& database) const {
  return "postgresql://" + std::string(superuser) + "@/" + database + "?host=" + folder_;
}

bool PrivatePostgresql::createDatabase(const std::string& database, std::string& why) const {
  PGconn* connection = PQconnectdb(url().c_str());
  const std::string sql = "CREATE DATABASE \"" + database + "\"";
  PGresult* result = PQstatus(connection) == CONNECTION_OK ? PQexec(connection, sql.c_str()) : nullptr;
  const bool made = result && PQresultStatus(result) == PGRES_COMMAND_OK;
  if (!made) why = PQerrorMessage(connection);
  PQclear(result);
  PQfinish(connection);
  return made;
}

std::string PrivatePostgresql::log() const { return fileText(folder_ + "/server.log"); }

}  // namespace suite::testing
