#include "record/record_file.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

namespace suite {

namespace {

// Migration i brings a file of version i to version i + 1; a new file is
// version 0. Never change one that has shipped: add the next.
constexpr std::array<std::string_view, 1> migrations = {
    // The device's id is made once, with the file, from SQLite's own
    // generator (seeded by the system's randomness).
    "CREATE TABLE device (id TEXT NOT NULL);"
    "INSERT INTO device (id) VALUES (lower(hex(randomblob(16))));"
    "CREATE TABLE games ("
    "  id INTEGER PRIMARY KEY,"
    "  began TEXT NOT NULL, ended TEXT NOT NULL,"
    "  first_name TEXT NOT NULL, last_name TEXT NOT NULL,"
    "  lesson TEXT NOT NULL, option INTEGER NOT NULL, option_name TEXT NOT NULL,"
    "  digits INTEGER, numbers INTEGER,"
    "  asked INTEGER NOT NULL, tried INTEGER NOT NULL, right INTEGER NOT NULL,"
    "  percent TEXT NOT NULL, left_by_esc INTEGER NOT NULL);"
    // The games as the CSV has them, for the adult's own tools and for reading.
    "CREATE VIEW results AS SELECT (SELECT id FROM device LIMIT 1) AS device, began, ended, first_name, last_name,"
    "  lesson, option, option_name, digits, numbers, asked, tried, right, percent, left_by_esc FROM games ORDER BY id;",
};

// Another window keeps a game in milliseconds; this is for a busy machine.
constexpr int busyTimeoutMilliseconds = 3000;

struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

void check(sqlite3* db, int code) {
  if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) throw Failure{sqlite3_errmsg(db)};
}

Database open(const std::string& path, int flags) {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  Database db(raw);
  if (code != SQLITE_OK) throw Failure{db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code)};
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), busyTimeoutMilliseconds);
  return db;
}

void run(sqlite3* db, std::string_view sql) {
  char* message = nullptr;
  const int code = sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, &message);
  if (code != SQLITE_OK) {
    const std::string why = message ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    throw Failure{why};
  }
}

Statement prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  check(db, sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr));
  return Statement(raw);
}

int schemaVersion(sqlite3* db) {
  const Statement statement = prepare(db, "PRAGMA user_version");
  check(db, sqlite3_step(statement.get()));
  return sqlite3_column_int(statement.get(), 0);
}

// Ends the transaction it began unless committed: nothing half-written stays.
class Transaction {
 public:
  Transaction(sqlite3* db, std::string_view begin) : db_(db) { run(db_, begin); }
  ~Transaction() {
    if (db_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit() {
    run(db_, "COMMIT");
    db_ = nullptr;
  }

 private:
  sqlite3* db_;
};

// Brings the file to this suite's version; inside a transaction.
void migrate(sqlite3* db) {
  const int version = schemaVersion(db);
  if (version > recordSchemaVersion())
    throw Failure{"it was written by a newer version of the suite (record version " + std::to_string(version) +
                  "; this one knows up to " + std::to_string(recordSchemaVersion()) + ")"};
  for (int v = version; v < recordSchemaVersion(); ++v) run(db, migrations[static_cast<std::size_t>(v)]);
  if (version != recordSchemaVersion()) run(db, "PRAGMA user_version = " + std::to_string(recordSchemaVersion()));
}

std::string deviceId(sqlite3* db) {
  const Statement statement = prepare(db, "SELECT id FROM device LIMIT 1");
  if (sqlite3_step(statement.get()) != SQLITE_ROW) throw Failure{"the record has no device id"};
  const unsigned char* id = sqlite3_column_text(statement.get(), 0);
  return id ? reinterpret_cast<const char*>(id) : "";
}

void bindText(sqlite3* db, sqlite3_stmt* statement, int index, const std::string& text) {
  check(db, sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
}

void bindNumber(sqlite3* db, sqlite3_stmt* statement, int index, const std::optional<int>& value) {
  check(db, value ? sqlite3_bind_int(statement, index, *value) : sqlite3_bind_null(statement, index));
}

void insert(sqlite3* db, const KeptGame& kept) {
  const GameResult& g = kept.game;
  const Statement statement =
      prepare(db,
              "INSERT INTO games (began, ended, first_name, last_name, lesson, option, option_name, digits, numbers, "
              "asked, tried, right, percent, left_by_esc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  sqlite3_stmt* s = statement.get();
  bindText(db, s, 1, kept.began);
  bindText(db, s, 2, kept.ended);
  bindText(db, s, 3, g.firstName);
  bindText(db, s, 4, g.lastName);
  bindText(db, s, 5, g.lesson);
  bindNumber(db, s, 6, g.option);
  bindText(db, s, 7, g.optionName);
  bindNumber(db, s, 8, g.digits);
  bindNumber(db, s, 9, g.numbers);
  bindNumber(db, s, 10, g.asked);
  bindNumber(db, s, 11, g.tried);
  bindNumber(db, s, 12, g.right);
  bindText(db, s, 13, std::to_string(g.percent));
  bindNumber(db, s, 14, g.leftByEsc ? 1 : 0);
  check(db, sqlite3_step(s));
}

std::string textColumn(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

std::optional<int> numberColumn(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) == SQLITE_NULL) return std::nullopt;
  return sqlite3_column_int(statement, column);
}

// The folders that are missing, each only for its user (0700), as the XDG
// rules ask of a program that makes its data folder.
std::error_code makeFolders(const std::filesystem::path& folder) {
  std::error_code error;
  if (folder.empty() || std::filesystem::is_directory(folder, error)) return {};
  if (const std::filesystem::path parent = folder.parent_path(); parent != folder)
    if (const std::error_code parentError = makeFolders(parent)) return parentError;
  if (std::filesystem::create_directory(folder, error))
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
  return error;
}

}  // namespace

int recordSchemaVersion() { return static_cast<int>(migrations.size()); }

std::optional<std::string> recordFilePath(const Environment& environment) {
  const auto absolute = [](const std::optional<std::string>& folder) {
    return folder && !folder->empty() && folder->front() == '/';
  };
  const std::optional<std::string> dataHome = environment("XDG_DATA_HOME");
  std::string folder;
  if (absolute(dataHome)) {
    folder = *dataHome;
  } else if (const std::optional<std::string> home = environment("HOME"); absolute(home)) {
    folder = *home + "/.local/share";
  } else {
    return std::nullopt;
  }
  return folder + "/arithmetic-suite/results.sqlite3";
}

Outcome<> keepInRecord(const std::string& path, const GameResult& result, std::time_t ended) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (const std::error_code error = makeFolders(folder))
    return Failure{"cannot make the folder " + folder.string() + ": " + error.message()};
  try {
    const Database db = open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // IMMEDIATE takes the write lock at once, so that two windows wait for
    // each other in the busy timeout instead of one of them failing.
    Transaction transaction(db.get(), "BEGIN IMMEDIATE");
    migrate(db.get());
    insert(db.get(), stampGame(result, deviceId(db.get()), ended));
    transaction.commit();
  } catch (const Failure& failure) {
    return failure;
  }
  return {};
}

void keepInRecordOrSay(const std::optional<std::string>& path, const GameResult& result, std::time_t ended) {
  if (!path) {
    std::fprintf(stderr, "arithmetic-suite: the game was not kept: neither XDG_DATA_HOME nor HOME names a folder\n");
    return;
  }
  if (const Outcome<> kept = keepInRecord(*path, result, ended); !kept)
    std::fprintf(stderr, "arithmetic-suite: the game was not kept in %s: %s\n", path->c_str(), kept.problem().c_str());
}

Outcome<std::vector<KeptGame>> readRecord(const std::string& path) {
  std::vector<KeptGame> games;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return games;
  try {
    const Database db = open(path, SQLITE_OPEN_READWRITE);
    const int version = schemaVersion(db.get());
    if (version == 0) return games;  // made, but no game kept in it yet
    if (version != recordSchemaVersion()) {
      Transaction transaction(db.get(), "BEGIN IMMEDIATE");
      migrate(db.get());
      transaction.commit();
    }
    const Statement statement =
        prepare(db.get(),
                "SELECT device, began, ended, first_name, last_name, lesson, option, option_name, digits, numbers, "
                "asked, tried, right, percent, left_by_esc FROM results");
    sqlite3_stmt* s = statement.get();
    for (int code; (code = sqlite3_step(s)) != SQLITE_DONE;) {
      check(db.get(), code);
      KeptGame kept;
      kept.device = textColumn(s, 0);
      kept.began = textColumn(s, 1);
      kept.ended = textColumn(s, 2);
      GameResult& g = kept.game;
      g.firstName = textColumn(s, 3);
      g.lastName = textColumn(s, 4);
      g.lesson = textColumn(s, 5);
      g.option = sqlite3_column_int(s, 6);
      g.optionName = textColumn(s, 7);
      g.digits = numberColumn(s, 8);
      g.numbers = numberColumn(s, 9);
      g.asked = sqlite3_column_int(s, 10);
      g.tried = sqlite3_column_int(s, 11);
      g.right = sqlite3_column_int(s, 12);
      g.percent = sqlite3_column_int(s, 13);
      g.leftByEsc = sqlite3_column_int(s, 14) != 0;
      games.push_back(std::move(kept));
    }
  } catch (const Failure& failure) {
    return failure;
  }
  return games;
}

Outcome<bool> forgetRecord(const std::string& path) {
  bool removed = false;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    std::error_code error;
    const bool was = std::filesystem::remove(path + suffix, error);
    if (error) return Failure{"cannot remove " + path + suffix + ": " + error.message()};
    removed = removed || was;
  }
  return removed;
}

}  // namespace suite
