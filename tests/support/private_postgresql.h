// SPDX-License-Identifier: GPL-3.0-or-later
// A private PostgreSQL server for the tests that need a real one: a cluster
// of its own in a temporary folder (Debian's postgresql-15), reached only
// through a socket in that folder, run as an unprivileged user when the tests
// run as root, and removed when the test ends. A test may stop and start it
// again to see what the hub does while its database is gone.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

namespace suite::testing {

class PrivatePostgresql {
 public:
  // Nothing, with `why` set, where no cluster can be had here (the binaries
  // missing, the server not starting); the test then skips with `why`.
  static std::unique_ptr<PrivatePostgresql> start(std::string& why);
  // Stops the server and removes its folder.
  ~PrivatePostgresql();
  PrivatePostgresql(const PrivatePostgresql&) = delete;
  PrivatePostgresql& operator=(const PrivatePostgresql&) = delete;

  // postgresql://... for the database `database` (made by createDatabase, or
  // the cluster's own "postgres").
  std::string url(const std::string& database = "postgres") const;
  // A new, empty database of that name; whether it was made.
  bool createDatabase(const std::string& database, std::string& why) const;

  // Ends the server as an administrator's fast shutdown does (connections
  // cut, nothing lost), or at once as a crash would (`abruptly`); and starts
  // it again on the same folder and socket (whether it did, with `why`).
  void stop(bool abruptly = false);
  bool restart(std::string& why);
  bool running() const { return server_ > 0; }

  // The server's log, for a failing test's message.
  std::string log() const;

 private:
  PrivatePostgresql() = default;
  bool startServer(std::string& why);

  std::string folder_;
  pid_t server_ = -1;
};

// Why PostgreSQL cannot be tested here, or empty when it can.
std::string missingPostgresql();

}  // namespace suite::testing

// In a GoogleTest test: the cluster, or the test skipped with the reason.
#define SUITE_NEED_POSTGRESQL(cluster)                                             \
  do {                                                                             \
    std::string suiteNoPostgresql;                                                 \
    (cluster) = ::suite::testing::PrivatePostgresql::start(suiteNoPostgresql);     \
    if (!(cluster)) GTEST_SKIP() << "no PostgreSQL server: " << suiteNoPostgresql; \
  } while (false)
