// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/sqlite_connection.h"

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <unordered_map>

#include "hub/store.h"
#include "record/private_folder.h"

namespace suite::hub {

const SqlDialect sqliteDialect{"SQLite", "BEGIN IMMEDIATE", "", "INTEGER PRIMARY KEY"};

namespace {

// Another of the hub's threads holds the write lock for a batch of games, a
// few milliseconds; this is for a busy machine, after which the device tries
// again later.
constexpr int busyTimeoutMilliseconds = 5000;

// What is wrong with the file or the machine rather than with the statement:
// locked too long, full, read-only, gone, damaged.
bool databaseUnavailable(int code) {
  switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_PROTOCOL:
    case SQLITE_PERM: return true;
    default: return false;
  }
}

// SQLite numbers its parameters ?1, ?2, ...; the store's SQL, written once
// for both engines, says $1, $2, ...
std::string numberedForSqlite(std::string_view sql) {
  std::string out(sql);
  for (std::size_t i = 0; i + 1 < out.size(); ++i)
    if (out[i] == '$' && out[i + 1] >= '0' && out[i + 1] <= '9') out[i] = '?';
  return out;
}

// SQLite's "disk I/O error" says nothing an adult can act on; the system's
// reason ("No space left on device") does.
std::string systemReason(sqlite3* db) {
  const int error = db ? sqlite3_system_errno(db) : 0;
  return error ? std::string(" (") + std::strerror(error) + ")" : std::string();
}

class SqliteConnection : public SqlConnection {
 public:
  explicit SqliteConnection(std::string path) : path_(std::move(path)) {
    const int code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
      const std::string why = (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)) + systemReason(db_);
      sqlite3_close(db_);
      throw StoreUnavailable("cannot open the hub's store " + path_ + ": " + why);
    }
    try {
      sqlite3_extended_result_codes(db_, 1);
      sqlite3_busy_timeout(db_, busyTimeoutMilliseconds);
      execute("PRAGMA foreign_keys = ON");
      inWriteAheadLog();
      // A game the hub has acknowledged must survive the machine losing power:
      // the device forgets it from its outbox then.
      execute("PRAGMA synchronous = FULL");
    } catch (...) {
      sqlite3_close(db_);
      throw;
    }
  }
  ~SqliteConnection() override {
    statements_.clear();
    sqlite3_close(db_);
  }
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  std::vector<SqlRow> run(std::string_view sql, const std::vector<SqlValue>& values) override {
    sqlite3_stmt* statement = prepared(sql);
    // Reset however it ends, so that no statement holds a lock between calls.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> resetter(statement, sqlite3_reset);
    sqlite3_clear_bindings(statement);
    for (std::size_t i = 0; i < values.size(); ++i) {
      const int place = static_cast<int>(i) + 1;
      const int code = values[i] ? sqlite3_bind_text(statement, place, values[i]->data(),
                                                     static_cast<int>(values[i]->size()), SQLITE_TRANSIENT)
                                 : sqlite3_bind_null(statement, place);
      check(code);
    }
    std::vector<SqlRow> rows;
    for (int code; (code = sqlite3_step(statement)) != SQLITE_DONE;) {
      if (code != SQLITE_ROW) check(code);
      SqlRow& row = rows.emplace_back();
      for (int column = 0, columns = sqlite3_column_count(statement); column < columns; ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        if (text)
          row.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
        else
          row.emplace_back(std::nullopt);
      }
    }
    return rows;
  }

  bool lost() const override { return false; }
  void reconnect() override {}

 private:
  using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

  void execute(const char* sql) {
    char* message = nullptr;
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    const std::string why = message ? message : "";
    sqlite3_free(message);
    if (code != SQLITE_OK) fail(code, why);
  }

  // Kept in the file; every connection asks, the first one makes it so. A
  // connection that asks while another makes it so is told the file is
  // busy at once, without SQLite's own wait: it waits here as long.
  void inWriteAheadLog() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMilliseconds);
    for (;;) {
      const int code = sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
      if (code == SQLITE_OK) return;
      if ((code & 0xFF) != SQLITE_BUSY || std::chrono::steady_clock::now() > until) fail(code, sqlite3_errmsg(db_));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // Each of the store's statements is compiled once per connection.
  sqlite3_stmt* prepared(std::string_view sql) {
    const auto found = statements_.find(std::string(sql));
    if (found != statements_.end()) return found->second.get();
    const std::string numbered = numberedForSqlite(sql);
    sqlite3_stmt* raw = nullptr;
    check(sqlite3_prepare_v2(db_, numbered.c_str(), static_cast<int>(numbered.size()), &raw, nullptr));
    return statements_.emplace(std::string(sql), Statement(raw, sqlite3_finalize)).first->second.get();
  }

  void check(int code) {
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) fail(code, sqlite3_errmsg(db_));
  }

  [[noreturn]] void fail(int code, const std::string& why) {
    const std::string text =
        "the hub's store " + path_ + ": " + (why.empty() ? sqlite3_errstr(code) : why) + systemReason(db_);
    if (databaseUnavailable(code)) throw StoreUnavailable(text);
    throw SqlRefused(text);
  }

  std::string path_;
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, Statement> statements_;
};

}  // namespace

std::unique_ptr<SqlConnection> openSqlite(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty())
    if (const std::error_code error = makePrivateFolder(folder))
      throw StoreUnavailable("cannot make the folder " + folder.string() + " for the hub's store: " + error.message());
  makePrivateFile(path);
  return std::make_unique<SqliteConnection>(path);
}

}  // namespace suite::hub
