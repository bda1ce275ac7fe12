// SPDX-License-Identifier: GPL-3.0-or-later
// What the store asks of a database, the same of SQLite and PostgreSQL: one
// statement at a time, every value a bound parameter ($1, $2, ...), every
// value given and read back as text, so that the store's SQL is one for both.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace suite::hub {

using SqlValue = std::optional<std::string>;  // nothing: NULL
using SqlRow = std::vector<SqlValue>;

// The database refused a statement for a reason of the statement's own (a
// fault of the hub, not of the database's state): not worth trying again.
struct SqlRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  // Throws StoreUnavailable when the database cannot be used now, SqlRefused otherwise.
  virtual std::vector<SqlRow> run(std::string_view sql, const std::vector<SqlValue>& values = {}) = 0;
  // Whether the connection itself is lost (the server went away), and the
  // attempt to have it back; throws StoreUnavailable when it cannot be had.
  virtual bool lost() const = 0;
  virtual void reconnect() = 0;
};

// Where the engines' SQL differs; the rest is one.
struct SqlDialect {
  std::string_view engine;
  // A transaction that will write takes the write lock at once, so that two
  // writers never deadlock upgrading a read lock.
  std::string_view beginWrite;
  // Taken inside the migrations' transaction, so that two hubs opening the
  // same store at once do not both migrate it; empty where beginWrite does.
  std::string_view migrationLock;
  // A table's own number, given by the database.
  std::string_view rowNumber;
};

}  // namespace suite::hub
