// SPDX-License-Identifier: GPL-3.0-or-later
// The engine a store's URL names.
#include "hub/postgresql_connection.h"
#include "hub/sql_store.h"
#include "hub/sqlite_connection.h"
#include "hub/store.h"

namespace suite::hub {

// Chooses SQLite or PostgreSQL by how the URL begins and hands openSqlStore a function that opens
// a connection, with the matching dialect. Exceptions thrown on the way become a Failure, so the
// caller has one kind of problem to handle.
Outcome<std::unique_ptr<Store>> openStore(const std::string& url) {
  try {
    if (url.rfind("sqlite:", 0) == 0) {
      const std::string path = url.substr(7);
      if (path.empty()) return Failure{"the store's URL sqlite:PATH names no file"};
      // The path is captured by copy, so the function stays usable after this call returns.
      return openSqlStore([path] { return openSqlite(path); }, sqliteDialect);
    }
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0)
      return openSqlStore([url] { return openPostgresql(url); }, postgresqlDialect);
  } catch (const std::exception& failure) {
    return Failure{failure.what()};
  }
  return Failure{"the store's URL " + url + " is neither sqlite:PATH nor postgresql://..."};
}

}  // namespace suite::hub
