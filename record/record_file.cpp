// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/record_file.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "base/catalogue.h"
#include "record/adult_message.h"
#include "record/child_names.h"
#include "record/device_name.h"
#include "record/private_folder.h"

namespace suite {

namespace {

// TRANSLATORS: {1} is a folder, {2} the system's reason.
Failure cannotMakeFolder(const std::filesystem::path& folder, const std::error_code& error) {
  return Failure{filled(trUtf8("cannot make the folder {1}: {2}"), {folder.string(), error.message()})};
}

// Migration i brings a file of version i to version i + 1; a new file is
// version 0. Never change one that has shipped: add the next.
constexpr std::array<std::string_view, 3> migrations = {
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

    // The adult's joins of two names into one child, beside the games, which
    // keep the names as typed: a name's key (child_names.h) and the key of the
    // name it was joined to. The device's name an adult gives it ("Tablet 3"),
    // empty when none, read with each game so that a new name is every game's.
    "CREATE TABLE same_child (name TEXT PRIMARY KEY, joined_to TEXT NOT NULL);"
    "ALTER TABLE device ADD COLUMN name TEXT NOT NULL DEFAULT '';"
    "DROP VIEW results;"
    "CREATE VIEW results AS SELECT (SELECT id FROM device LIMIT 1) AS device, id AS game, began, ended, '' AS child,"
    "  first_name, last_name, lesson, option, option_name, digits, numbers, asked, tried, right, percent, left_by_esc,"
    "  (SELECT name FROM device LIMIT 1) AS device_name FROM games ORDER BY id;",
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

// What SQLite said when it refused; what the suite's operations give back
// is the Failure of base/outcome.h, with this reason.
struct SqlFailure {
  std::string why;
  int code = SQLITE_ERROR;  // the primary result code, where SQLite gave one
};

void check(sqlite3* db, int code) {
  if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) throw SqlFailure{sqlite3_errmsg(db), code & 0xFF};
}

Database open(const std::string& path, int flags) {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  Database db(raw);
  if (code != SQLITE_OK) throw SqlFailure{db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code), code & 0xFF};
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
    throw SqlFailure{why, code & 0xFF};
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

// The record's tables and views with their columns, "table.column", leaving
// out SQLite's own and the table .recover adds for what it could not place.
std::set<std::string> layoutOf(sqlite3* db) {
  const Statement statement =
      prepare(db,
              "SELECT m.name || '.' || p.name FROM sqlite_schema AS m, pragma_table_info(m.name) "
              "AS p WHERE m.type IN ('table', 'view') AND m.name NOT LIKE 'sqlite\\_%' ESCAPE "
              "'\\' AND m.name <> 'lost_and_found'");
  std::set<std::string> layout;
  for (int code; (code = sqlite3_step(statement.get())) != SQLITE_DONE;) {
    check(db, code);
    layout.insert(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
  }
  return layout;
}

// The version whose migrations make exactly this layout, worked out on a
// scratch record in memory, so that a new migration is known here as it is written.
std::optional<int> versionOfLayout(const std::set<std::string>& layout) {
  const Database scratch = open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  for (int version = 0;; ++version) {
    if (layoutOf(scratch.get()) == layout) return version;
    if (version == recordSchemaVersion()) return std::nullopt;
    run(scratch.get(), migrations[static_cast<std::size_t>(version)]);
  }
}

// The file's version, one this suite can bring up to date, else a Failure.
// A record rebuilt from its text (sqlite3's .dump or .recover, the usual
// repair and restore) has its tables but version 0: its tables say which.
int recordVersion(sqlite3* db) {
  const int version = schemaVersion(db);
  if (version > recordSchemaVersion())
    // TRANSLATORS: what is wrong with the record file, after "cannot read the record FILE:".
    throw SqlFailure{filled(trUtf8("it was written by a newer version of the suite (record version {1}; this one "
                                   "knows up to {2})"),
                            {std::to_string(version), std::to_string(recordSchemaVersion())})};
  if (version < 0)
    throw SqlFailure{filled(trUtf8("its record version {1} is none the suite has ever written, so the file is damaged"),
                            {std::to_string(version)})};
  if (version != 0) return version;
  if (const std::optional<int> found = versionOfLayout(layoutOf(db))) return *found;
  throw SqlFailure{
      std::string(trUtf8("it is not a record of the suite: it has tables of its own and no record version"))};
}

// Brings the file to this suite's version; inside a transaction.
void migrate(sqlite3* db) {
  for (int v = recordVersion(db); v < recordSchemaVersion(); ++v) run(db, migrations[static_cast<std::size_t>(v)]);
  if (schemaVersion(db) != recordSchemaVersion())
    run(db, "PRAGMA user_version = " + std::to_string(recordSchemaVersion()));
}

// Every table and view dropped, their pages overwritten, and the version 0 of
// a new file: a suite that writes next starts a new record, with a new id.
void eraseRecord(sqlite3* db) {
  run(db, "PRAGMA secure_delete = ON");
  std::vector<std::string> drops;
  {
    const Statement statement =
        prepare(db,
                "SELECT 'DROP ' || upper(type) || ' \"' || replace(name, '\"', '\"\"') || '\"' FROM sqlite_schema "
                "WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type = 'table'");
    for (int code; (code = sqlite3_step(statement.get())) != SQLITE_DONE;) {
      check(db, code);
      drops.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
    }
  }
  for (const std::string& drop : drops) run(db, drop);
  run(db, "PRAGMA user_version = 0");
}

std::string deviceId(sqlite3* db) {
  const Statement statement = prepare(db, "SELECT id FROM device LIMIT 1");
  if (sqlite3_step(statement.get()) != SQLITE_ROW) throw SqlFailure{std::string(trUtf8("the record has no device id"))};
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
std::vector<KeptGame> readGames(sqlite3* db) {
  const Statement statement = prepare(db, "SELECT * FROM results");
  sqlite3_stmt* s = statement.get();
  std::vector<KeptGame> games;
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
    kept.deviceName = textColumn(s, 17);
    games.push_back(std::move(kept));
  }
  return games;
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

ChildJoins readJoins(sqlite3* db) {
  const Statement statement = prepare(db, "SELECT name, joined_to FROM same_child");
  ChildJoins joins;
  for (int code; (code = sqlite3_step(statement.get())) != SQLITE_DONE;) {
    check(db, code);
    joins[textColumn(statement.get(), 0)] = textColumn(statement.get(), 1);
  }
  return joins;
}

// The games with their problems, each joined child named.
std::vector<KeptGame> readGamesAndProblems(sqlite3* db) {
  std::vector<KeptGame> games = readGames(db);
  readProblems(db, games);
  nameJoinedChildren(games, readJoins(db));
  return games;
}

// Changes the record in one transaction, making it first when there is none;
// nothing when it was changed, else why not.
Outcome<> changeRecord(const std::string& path, const std::function<void(sqlite3*)>& change) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (const std::error_code error = makePrivateFolder(folder)) return cannotMakeFolder(folder, error);
  try {
    makePrivateFile(path);
    const Database db = open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    Transaction transaction(db.get(), "BEGIN IMMEDIATE");
    migrate(db.get());
    change(db.get());
    transaction.commit();
  } catch (const SqlFailure& failure) {
    return Failure{failure.why};
  }
  return {};
}

// A game of the same child and lesson that began and ended in the same
// seconds is the same game: taking in what was kept aside can then be done
// again after a stop half-way without keeping anything twice.
bool alreadyKept(sqlite3* db, const KeptGame& kept) {
  const Statement statement = prepare(db,
                                      "SELECT 1 FROM games WHERE began = ? AND ended = ? AND first_name = ? AND "
                                      "last_name = ? AND lesson = ? AND option = ?");
  sqlite3_stmt* s = statement.get();
  bindText(db, s, 1, kept.began);
  bindText(db, s, 2, kept.ended);
  bindText(db, s, 3, kept.game.firstName);
  bindText(db, s, 4, kept.game.lastName);
  bindText(db, s, 5, kept.game.lesson);
  bindNumber(db, s, 6, kept.game.option);
  const int code = sqlite3_step(s);
  check(db, code);
  return code == SQLITE_ROW;
}

// The games kept aside beside a record, held (its write lock taken) from
// their reading until they are in the record and the file is emptied, so
// that another suite neither takes them in too nor adds one that is lost.
class KeptAside {
 public:
  // Nothing when there is no such file, nothing in it, or it cannot be read now.
  static std::optional<KeptAside> open(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    try {
      KeptAside aside(suite::open(path, SQLITE_OPEN_READWRITE));
      if (recordVersion(aside.db_.get()) == 0) return std::nullopt;
      migrate(aside.db_.get());
      aside.games_ = readGamesAndProblems(aside.db_.get());
      if (aside.games_.empty()) return std::nullopt;
      return aside;
    } catch (const SqlFailure&) {
      return std::nullopt;  // tried again at the next game
    }
  }
  const std::vector<KeptGame>& games() const { return games_; }
  // Once the record has them; a file that cannot be emptied now is taken in
  // again later, and alreadyKept passes over the games it already holds.
  void empty() {
    try {
      eraseRecord(db_.get());
      transaction_->commit();
      run(db_.get(), "VACUUM");
    } catch (const SqlFailure&) {
    }
  }

 private:
  explicit KeptAside(Database db)
      : db_(std::move(db)), transaction_(std::make_unique<Transaction>(db_.get(), "BEGIN IMMEDIATE")) {}
  Database db_;
  std::unique_ptr<Transaction> transaction_;
  std::vector<KeptGame> games_;
};

// Keeps the game (when there is one) in the file at `path`, in one
// transaction, after the games kept aside beside it when `takeAside`.
Outcome<> keepIn(const std::string& path, const GameResult* result, std::time_t ended, bool takeAside) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (const std::error_code error = makePrivateFolder(folder)) return cannotMakeFolder(folder, error);
  try {
    makePrivateFile(path);  // SQLite gives its journal the file's own permissions
    const Database db = open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // IMMEDIATE takes the write lock at once, so that two windows wait for
    // each other in the busy timeout instead of one of them failing.
    Transaction transaction(db.get(), "BEGIN IMMEDIATE");
    migrate(db.get());
    std::optional<KeptAside> aside = takeAside ? KeptAside::open(keptAsideFile(path)) : std::nullopt;
    if (aside)
      for (const KeptGame& kept : aside->games())
        if (!alreadyKept(db.get(), kept)) insert(db.get(), kept);
    if (result) insert(db.get(), stampGame(*result, deviceId(db.get()), ended));
    transaction.commit();
    if (aside) aside->empty();
  } catch (const SqlFailure& failure) {
    return Failure{failure.why};
  }
  return {};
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
  return folder + "/" + std::string(suiteFolderName) + "/results.sqlite3";
}

std::string fileBesideRecord(const std::string& recordFile, std::string_view role) {
  const std::filesystem::path file(recordFile);
  return (file.parent_path() / (file.stem().string() + "-" + std::string(role) + file.extension().string())).string();
}

std::string keptAsideFile(const std::string& recordFile) { return fileBesideRecord(recordFile, "aside"); }

Outcome<> keepInRecord(const std::string& path, const GameResult& result, std::time_t ended) {
  return keepIn(path, &result, ended, true);
}

void keepInRecordOrSay(const std::optional<std::string>& path, const GameResult& result, std::time_t ended) {
  if (!path) {
    tellAdult(std::string(trUtf8("the game was not kept: neither XDG_DATA_HOME nor HOME names a folder")));
    return;
  }
  const Outcome<> kept = keepInRecord(*path, result, ended);
  if (kept) return;
  const std::string aside = keptAsideFile(*path);
  if (keepIn(aside, &result, ended, false))
    // TRANSLATORS: {1} is the file the game is kept in for now, {2} the record, {3} why the record cannot take it.
    tellAdult(filled(trUtf8("the game is kept aside in {1} until the record {2} can take it: {3}"),
                     {aside, *path, kept.problem()}));
  else
    tellAdult(filled(trUtf8("the game was not kept in {1}: {2}"), {*path, kept.problem()}));
}

bool takeInKeptAside(const std::string& path) {
  {
    // A look first, with no lock held, so that a start with nothing aside never makes a record.
    std::error_code error;
    if (!std::filesystem::exists(keptAsideFile(path), error)) return false;
    try {
      const Database aside = open(keptAsideFile(path), SQLITE_OPEN_READONLY);
      if (recordVersion(aside.get()) == 0 || readGames(aside.get()).empty()) return false;
    } catch (const SqlFailure&) {
      return false;
    }
  }
  return keepIn(path, nullptr, 0, true).ok();
}

Outcome<std::vector<KeptGame>> readRecord(const std::string& path) {
  std::vector<KeptGame> games;
  std::error_code error;
  const bool there = std::filesystem::exists(path, error);
  if (error) return Failure{filled(trUtf8("cannot look into its folder: {1}"), {error.message()})};
  takeInKeptAside(path);
  if (!there && !std::filesystem::exists(path, error)) return games;
  try {
    const Database db = open(path, SQLITE_OPEN_READWRITE);
    const int version = recordVersion(db.get());
    if (version == 0) return games;  // made, but no game kept in it yet
    if (version != recordSchemaVersion() || schemaVersion(db.get()) != version) {
      Transaction transaction(db.get(), "BEGIN IMMEDIATE");
      migrate(db.get());
      transaction.commit();
    }
    games = readGamesAndProblems(db.get());
  } catch (const SqlFailure& failure) {
    return Failure{failure.why};
  }
  return games;
}

Outcome<> joinChildren(const std::string& path, std::string_view name, std::string_view to) {
  return changeRecord(path, [&](sqlite3* db) {
    const std::string key = childNameKey(name);
    const std::string joined = joinedChild(readJoins(db), childNameKey(to));
    if (key.empty() || joined.empty()) throw SqlFailure{std::string(trUtf8("a name to join is empty"))};
    if (key == joined) throw SqlFailure{filled(trUtf8("\"{1}\" and \"{2}\" are one child already"), {name, to})};
    // One step deep: every name joined to `name` is joined to the other child too.
    for (const std::string_view sql : {"UPDATE same_child SET joined_to = ?2 WHERE joined_to = ?1",
                                       "INSERT OR REPLACE INTO same_child (name, joined_to) VALUES (?1, ?2)"}) {
      const Statement statement = prepare(db, sql);
      bindText(db, statement.get(), 1, key);
      bindText(db, statement.get(), 2, joined);
      check(db, sqlite3_step(statement.get()));
    }
  });
}

Outcome<> separateChild(const std::string& path, std::string_view name) {
  return changeRecord(path, [&](sqlite3* db) {
    const Statement statement = prepare(db, "DELETE FROM same_child WHERE name = ?1 OR joined_to = ?1");
    bindText(db, statement.get(), 1, childNameKey(name));
    check(db, sqlite3_step(statement.get()));
    if (sqlite3_changes(db) == 0) throw SqlFailure{filled(trUtf8("\"{1}\" is joined to no other name"), {name})};
  });
}

Outcome<> nameDevice(const std::string& path, std::string_view name) {
  if (const std::optional<std::string> why = deviceNameProblem(name)) return Failure{*why};
  return changeRecord(path, [&](sqlite3* db) {
    const Statement statement = prepare(db, "UPDATE device SET name = ?1");
    bindText(db, statement.get(), 1, std::string(name));
    check(db, sqlite3_step(statement.get()));
  });
}

Outcome<RecordDevice> recordDevice(const std::string& path) {
  RecordDevice device;
  const Outcome<> read = changeRecord(path, [&](sqlite3* db) {
    const Statement statement = prepare(db, "SELECT id, name FROM device LIMIT 1");
    if (sqlite3_step(statement.get()) != SQLITE_ROW) throw SqlFailure{"the record has no device id"};
    device.id = textColumn(statement.get(), 0);
    device.name = textColumn(statement.get(), 1);
  });
  if (!read) return Failure{read.problem()};
  return device;
}

Outcome<bool> forgetRecord(const std::string& path) {
  bool erased = false;
  for (const std::string& file : {path, keptAsideFile(path)}) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
      if (!error) continue;
      return Failure{filled(trUtf8("cannot look into the folder of {1}: {2}"), {file, error.message()})};
    }
    // Erased inside the file, under its write lock, never removed: a suite
    // that is keeping a game at this moment has the file open, and would
    // write into a removed file; it waits instead, and starts the new record.
    try {
      const Database db = open(file, SQLITE_OPEN_READWRITE);
      Transaction transaction(db.get(), "BEGIN EXCLUSIVE");
      erased = erased || !layoutOf(db.get()).empty();
      eraseRecord(db.get());
      transaction.commit();
      run(db.get(), "VACUUM");  // the file shrinks to nothing of what was kept
    } catch (const SqlFailure& failure) {
      if (failure.code != SQLITE_NOTADB) return Failure{filled(trUtf8("cannot erase {1}: {2}"), {file, failure.why})};
      // Not a database at all: no suite can be writing it, so it goes.
      for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const bool was = std::filesystem::remove(file + suffix, error);
        if (error) return Failure{filled(trUtf8("cannot remove {1}: {2}"), {file + suffix, error.message()})};
        erased = erased || was;
      }
    }
  }
  return erased;
}

}  // namespace suite
