#include "record/record_file.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <unordered_map>

namespace suite {

namespace {

// Migration i brings a file of version i to version i + 1; a new file is
// version 0. Never change one that has shipped: add the next.
constexpr std::array<std::string_view, 2> migrations = {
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

    // Every problem of a game; the percent a number, and none for a game that
    // counts no tries. The games keep their ids, which are their numbers.
    "CREATE TABLE games_of_version_2 ("
    "  id INTEGER PRIMARY KEY,"
    "  began TEXT NOT NULL, ended TEXT NOT NULL,"
    "  first_name TEXT NOT NULL, last_name TEXT NOT NULL,"
    "  lesson TEXT NOT NULL, option INTEGER NOT NULL, option_name TEXT NOT NULL,"
    "  digits INTEGER, numbers INTEGER,"
    "  asked INTEGER NOT NULL, tried INTEGER NOT NULL, right INTEGER NOT NULL,"
    "  percent INTEGER, left_by_esc INTEGER NOT NULL);"
    "INSERT INTO games_of_version_2 SELECT id, began, ended, first_name, last_name, lesson, option, option_name,"
    "  digits, numbers, asked, tried, right, CAST(percent AS INTEGER), left_by_esc FROM games;"
    "DROP VIEW results;"
    "DROP TABLE games;"
    "ALTER TABLE games_of_version_2 RENAME TO games;"
    "CREATE TABLE problems ("
    "  game INTEGER NOT NULL REFERENCES games (id), place INTEGER NOT NULL,"
    "  numbers TEXT NOT NULL, answer TEXT NOT NULL, typed TEXT NOT NULL,"
    "  right INTEGER NOT NULL, second_try INTEGER NOT NULL, shown_answer INTEGER NOT NULL,"
    "  seconds REAL NOT NULL, crosses_ten INTEGER, mistake TEXT NOT NULL DEFAULT '',"
    "  PRIMARY KEY (game, place));"
    "CREATE VIEW results AS SELECT (SELECT id FROM device LIMIT 1) AS device, id AS game, began, ended, '' AS child,"
    "  first_name, last_name, lesson, option, option_name, digits, numbers, asked, tried, right, percent, left_by_esc"
    "  FROM games ORDER BY id;"
    "CREATE VIEW problem_results AS SELECT (SELECT id FROM device LIMIT 1) AS device, game, place AS problem,"
    "  numbers, answer, typed, right, second_try, shown_answer, seconds, crosses_ten, mistake FROM problems"
    "  ORDER BY game, place;",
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

struct Failure {
  std::string why;
};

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

void bindFlag(sqlite3* db, sqlite3_stmt* statement, int index, bool value) {
  check(db, sqlite3_bind_int(statement, index, value ? 1 : 0));
}

std::int64_t insertGame(sqlite3* db, const KeptGame& kept) {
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
  bindNumber(db, s, 13, g.percent);
  bindFlag(db, s, 14, g.leftByEsc);
  check(db, sqlite3_step(s));
  return sqlite3_last_insert_rowid(db);
}

void insertProblems(sqlite3* db, std::int64_t game, const std::vector<KeptProblem>& problems) {
  const Statement statement =
      prepare(db,
              "INSERT INTO problems (game, place, numbers, answer, typed, right, second_try, shown_answer, seconds, "
              "crosses_ten, mistake) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  sqlite3_stmt* s = statement.get();
  for (const KeptProblem& p : problems) {
    check(db, sqlite3_reset(s));
    check(db, sqlite3_bind_int64(s, 1, game));
    bindNumber(db, s, 2, p.place);
    bindText(db, s, 3, p.numbers);
    bindText(db, s, 4, p.answer);
    bindText(db, s, 5, p.typed);
    bindFlag(db, s, 6, p.right);
    bindFlag(db, s, 7, p.secondTry);
    bindFlag(db, s, 8, p.shownAnswer);
    check(db, sqlite3_bind_double(s, 9, p.seconds));
    check(db, p.crossesTen ? sqlite3_bind_int(s, 10, *p.crossesTen ? 1 : 0) : sqlite3_bind_null(s, 10));
    bindText(db, s, 11, p.mistake);
    check(db, sqlite3_step(s));
  }
}

void insert(sqlite3* db, const KeptGame& kept) { insertProblems(db, insertGame(db, kept), kept.problems); }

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

// The games of the view `results`, in the order of its columns (record_layout.h).
void readGames(sqlite3* db, std::vector<KeptGame>& games) {
  const Statement statement = prepare(db, "SELECT * FROM results");
  sqlite3_stmt* s = statement.get();
  for (int code; (code = sqlite3_step(s)) != SQLITE_DONE;) {
    check(db, code);
    KeptGame kept;
    kept.device = textColumn(s, 0);
    kept.number = sqlite3_column_int64(s, 1);
    kept.began = textColumn(s, 2);
    kept.ended = textColumn(s, 3);
    kept.child = textColumn(s, 4);
    GameResult& g = kept.game;
    g.firstName = textColumn(s, 5);
    g.lastName = textColumn(s, 6);
    g.lesson = textColumn(s, 7);
    g.option = sqlite3_column_int(s, 8);
    g.optionName = textColumn(s, 9);
    g.digits = numberColumn(s, 10);
    g.numbers = numberColumn(s, 11);
    g.asked = sqlite3_column_int(s, 12);
    g.tried = sqlite3_column_int(s, 13);
    g.right = sqlite3_column_int(s, 14);
    g.percent = numberColumn(s, 15);
    g.leftByEsc = sqlite3_column_int(s, 16) != 0;
    games.push_back(std::move(kept));
  }
}

// Each problem of the view `problem_results` with its game.
void readProblems(sqlite3* db, std::vector<KeptGame>& games) {
  std::unordered_map<std::int64_t, KeptGame*> byNumber;
  for (KeptGame& game : games) byNumber[*game.number] = &game;
  const Statement statement = prepare(db, "SELECT * FROM problem_results");
  sqlite3_stmt* s = statement.get();
  for (int code; (code = sqlite3_step(s)) != SQLITE_DONE;) {
    check(db, code);
    const auto game = byNumber.find(sqlite3_column_int64(s, 1));
    if (game == byNumber.end()) continue;
    KeptProblem p;
    p.place = sqlite3_column_int(s, 2);
    p.numbers = textColumn(s, 3);
    p.answer = textColumn(s, 4);
    p.typed = textColumn(s, 5);
    p.right = sqlite3_column_int(s, 6) != 0;
    p.secondTry = sqlite3_column_int(s, 7) != 0;
    p.shownAnswer = sqlite3_column_int(s, 8) != 0;
    p.seconds = sqlite3_column_double(s, 9);
    if (const std::optional<int> crosses = numberColumn(s, 10)) p.crossesTen = *crosses != 0;
    p.mistake = textColumn(s, 11);
    game->second->problems.push_back(std::move(p));
  }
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

std::optional<std::string> keepInRecord(const std::string& path, const GameResult& result, std::time_t ended) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (const std::error_code error = makeFolders(folder))
    return "cannot make the folder " + folder.string() + ": " + error.message();
  try {
    const Database db = open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // IMMEDIATE takes the write lock at once, so that two windows wait for
    // each other in the busy timeout instead of one of them failing.
    Transaction transaction(db.get(), "BEGIN IMMEDIATE");
    migrate(db.get());
    insert(db.get(), stampGame(result, deviceId(db.get()), ended));
    transaction.commit();
  } catch (const Failure& failure) {
    return failure.why;
  }
  return std::nullopt;
}

void keepInRecordOrSay(const std::optional<std::string>& path, const GameResult& result, std::time_t ended) {
  if (!path) {
    std::fprintf(stderr, "arithmetic-suite: the game was not kept: neither XDG_DATA_HOME nor HOME names a folder\n");
    return;
  }
  if (const std::optional<std::string> why = keepInRecord(*path, result, ended))
    std::fprintf(stderr, "arithmetic-suite: the game was not kept in %s: %s\n", path->c_str(), why->c_str());
}

RecordRead readRecord(const std::string& path) {
  RecordRead read;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return read;
  try {
    const Database db = open(path, SQLITE_OPEN_READWRITE);
    const int version = schemaVersion(db.get());
    if (version == 0) return read;  // made, but no game kept in it yet
    if (version != recordSchemaVersion()) {
      Transaction transaction(db.get(), "BEGIN IMMEDIATE");
      migrate(db.get());
      transaction.commit();
    }
    readGames(db.get(), read.games);
    readProblems(db.get(), read.games);
  } catch (const Failure& failure) {
    read.games.clear();
    read.problem = failure.why;
  }
  return read;
}

bool forgetRecord(const std::string& path, std::string& problem) {
  bool removed = false;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    std::error_code error;
    const bool was = std::filesystem::remove(path + suffix, error);
    if (error) {
      problem = "cannot remove " + path + suffix + ": " + error.message();
      return removed;
    }
    removed = removed || was;
  }
  return removed;
}

}  // namespace suite
