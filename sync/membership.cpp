// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/membership.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "record/private_folder.h"
#include "record/record_file.h"

namespace suite {

namespace {

// Keeps one class membership and the set of acknowledged game numbers in a small SQLite file.
// Nothing stays open between calls: a reader opens the file, copies out what it needs and closes
// it, while a writer hands its work to change, which runs it in one transaction. The helpers throw
// Refused, and change and the two readers turn it into a Failure that names the file. For readers
// and updates a missing file means no class was joined; only saveMembership makes one.
constexpr int membershipVersion = 1;
// Run on a file whose version is below membershipVersion, so the number in its last line must move
// together with that constant. The version is set last: a run cut short is repeated at the next
// open, which IF NOT EXISTS makes harmless.
constexpr std::string_view layout =
    "CREATE TABLE IF NOT EXISTS membership (hub_url TEXT NOT NULL, ca_file TEXT NOT NULL, class_id INTEGER NOT NULL,"
    "  class_name TEXT NOT NULL, token TEXT NOT NULL, device TEXT NOT NULL, last_sync INTEGER,"
    "  problem TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE IF NOT EXISTS acknowledged (game INTEGER PRIMARY KEY);"
    "PRAGMA user_version = 1;";
// Another window marking what the hub took holds the file for milliseconds.
constexpr int busyTimeoutMilliseconds = 3000;

struct Refused {
  std::string why;
};

struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, Closer>;
using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

// Takes ROW and DONE as success too, so one check serves binds, resets and steps. The message is
// that of the connection's latest call, so check directly after the call it judges.
void check(sqlite3* db, int code) {
  if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) throw Refused{sqlite3_errmsg(db)};
}

void run(sqlite3* db, std::string_view sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string why = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    throw Refused{why};
  }
}

Statement prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  check(db, sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr));
  return Statement(raw);
}

std::string text(sqlite3_stmt* statement, int column) {
  // SQLite owns this text only until the next step or the finalize, so it is copied; a NULL column
  // gives an empty string.
  const unsigned char* value = sqlite3_column_text(statement, column);
  return value ? reinterpret_cast<const char*>(value) : "";
}

// A database never given a version reports 0. This is also the first read of the content, so a
// file that is not a database fails here, not at the open.
int fileVersion(sqlite3* db) {
  const Statement statement = prepare(db, "PRAGMA user_version");
  check(db, sqlite3_step(statement.get()));
  return sqlite3_column_int(statement.get(), 0);
}

// The file open, with its tables; it is made (0600, its folder 0700) when `make`.
// Nothing when it is not there and not to be made.
Database open(const std::string& file, bool make) {
  std::error_code error;
  if (!make && !std::filesystem::exists(file, error)) return nullptr;
  if (make) {
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (const std::error_code failed = makePrivateFolder(folder))
      throw Refused{"cannot make the folder " + folder.string() + ": " + failed.message()};
    makePrivateFile(file);  // SQLite gives its journal the file's own permissions
  }
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  // Owned before the code is looked at: a failed open usually still gives a handle, which holds
  // the message and must be closed. It is null only when memory ran out.
  Database db(raw);
  if (code != SQLITE_OK) throw Refused{db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code)};
  sqlite3_busy_timeout(db.get(), busyTimeoutMilliseconds);
  const int version = fileVersion(db.get());
  if (version > membershipVersion)
    throw Refused{"it was written by a newer version of the suite (version " + std::to_string(version) + ")"};
  // A new, empty file has version 0, below 1, so its tables are made, even when a reader opened
  // it; version 1 skips this and version 2 was turned away above.
  if (version < membershipVersion) run(db.get(), layout);
  return db;
}

// Runs `work` on the open file in one transaction; a failure names the file.
template <typename Work>
Outcome<> change(const std::string& file, bool make, Work work) {
  try {
    const Database db = open(file, make);
    if (!db) return {};
    // Takes the write lock at the start, so the wait for another window happens here, under the
    // busy timeout, and not between the statements of work.
    run(db.get(), "BEGIN IMMEDIATE");
    try {
      work(db.get());
      run(db.get(), "COMMIT");
    } catch (...) {
      // Called directly, its result dropped, so that a failing rollback cannot replace the error
      // being rethrown. A failed COMMIT comes here too.
      sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  } catch (const Refused& refused) {
    return Failure{"cannot write " + file + ": " + refused.why};
  }
  return {};
}

}  // namespace

std::string membershipFile(const std::string& recordFile) { return fileBesideRecord(recordFile, "hub"); }

Outcome<std::optional<Membership>> readMembership(const std::string& file) {
  try {
    const Database db = open(file, false);
    if (!db) return std::optional<Membership>();
    const Statement statement = prepare(
        db.get(), "SELECT hub_url, ca_file, class_id, class_name, token, device, last_sync, problem FROM membership");
    if (sqlite3_step(statement.get()) != SQLITE_ROW) return std::optional<Membership>();
    sqlite3_stmt* s = statement.get();
    Membership membership{text(s, 0),   text(s, 1), sqlite3_column_int64(s, 2), text(s, 3), text(s, 4), text(s, 5),
                          std::nullopt, text(s, 7)};
    // NULL until the first good sync; read as a number it would give 0, a sync in 1970.
    if (sqlite3_column_type(s, 6) != SQLITE_NULL) membership.lastSync = sqlite3_column_int64(s, 6);
    return std::optional<Membership>(std::move(membership));
  } catch (const Refused& refused) {
    return Failure{"cannot read " + file + ": " + refused.why};
  }
}

bool hasJoinedClass(const std::string& recordFile) {
  const Outcome<std::optional<Membership>> membership = readMembership(membershipFile(recordFile));
  return membership && membership->has_value();
}

Outcome<> saveMembership(const std::string& file, const Membership& m) {
  return change(file, true, [&](sqlite3* db) {
    // Emptying the table first keeps it at one row at most, which the reader and the updates
    // without a WHERE rely on.
    run(db, "DELETE FROM membership; DELETE FROM acknowledged;");
    const Statement statement = prepare(db,
                                        "INSERT INTO membership (hub_url, ca_file, class_id, class_name, token, device,"
                                        " last_sync, problem) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* s = statement.get();
    const auto bindText = [&](int column, const std::string& value) {
      check(db, sqlite3_bind_text(s, column, value.c_str(), -1, SQLITE_TRANSIENT));
    };
    bindText(1, m.hubUrl);
    bindText(2, m.caFile);
    check(db, sqlite3_bind_int64(s, 3, m.classId));
    bindText(4, m.className);
    bindText(5, m.token);
    bindText(6, m.device);
    check(db, m.lastSync ? sqlite3_bind_int64(s, 7, *m.lastSync) : sqlite3_bind_null(s, 7));
    bindText(8, m.problem);
    check(db, sqlite3_step(s));
  });
}

Outcome<std::set<std::int64_t>> acknowledgedGames(const std::string& file) {
  std::set<std::int64_t> numbers;
  try {
    const Database db = open(file, false);
    if (!db) return numbers;
    const Statement statement = prepare(db.get(), "SELECT game FROM acknowledged");
    for (int code; (code = sqlite3_step(statement.get())) != SQLITE_DONE;) {
      check(db.get(), code);
      numbers.insert(sqlite3_column_int64(statement.get(), 0));
    }
  } catch (const Refused& refused) {
    return Failure{"cannot read " + file + ": " + refused.why};
  }
  return numbers;
}

Outcome<> markAcknowledged(const std::string& file, const std::vector<std::int64_t>& numbers,
                           std::optional<std::time_t> synced) {
  return change(file, false, [&](sqlite3* db) {
    const Statement insert = prepare(db, "INSERT OR IGNORE INTO acknowledged (game) VALUES (?)");
    for (const std::int64_t number : numbers) {
      // A statement that has been stepped must be reset before it takes a new value; on the first
      // pass this does nothing.
      check(db, sqlite3_reset(insert.get()));
      check(db, sqlite3_bind_int64(insert.get(), 1, number));
      check(db, sqlite3_step(insert.get()));
    }
    // Leaves only this lambda: change still commits the numbers inserted above.
    if (!synced) return;
    const Statement update = prepare(db, "UPDATE membership SET last_sync = ?, problem = ''");
    check(db, sqlite3_bind_int64(update.get(), 1, *synced));
    check(db, sqlite3_step(update.get()));
  });
}

namespace {

// The update must hold exactly one placeholder, which takes the value. With no membership row it
// changes nothing and still succeeds.
Outcome<> setText(const std::string& file, std::string_view update, const std::string& value) {
  return change(file, false, [&](sqlite3* db) {
    const Statement statement = prepare(db, update);
    check(db, sqlite3_bind_text(statement.get(), 1, value.c_str(), -1, SQLITE_TRANSIENT));
    check(db, sqlite3_step(statement.get()));
  });
}

}  // namespace

Outcome<> setHubCa(const std::string& file, const std::string& caFile) {
  return setText(file, "UPDATE membership SET ca_file = ?", caFile);
}

Outcome<> noteRefusal(const std::string& file, const std::string& problem) {
  return setText(file, "UPDATE membership SET problem = ?", problem);
}

}  // namespace suite
