// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/sql_store.h"

#include <algorithm>
#include <set>
#include <span>
#include <type_traits>
#include <unordered_map>

#include "hub/schema.h"
#include "hub/secrets.h"
#include "hub/sql_transaction.h"
#include "record/record_formats.h"

namespace suite::hub {

namespace {

// A join code is good for a week of lessons.
constexpr std::time_t joinCodeLifetime = 7 * 24 * 60 * 60;
// The connections kept open between calls: the server's store threads, and a spare.
constexpr std::size_t keptConnections = 9;
// Rows a statement inserts at once, well under either engine's limit of bound values.
constexpr std::size_t rowsPerInsert = 100;

// Every refusal of a join reads the same, so that a guess learns nothing.
const Failure joinRefused{
    "this join code is not open: it may be mistyped, closed or more than 7 days old; ask the class's teacher for "
    "the current code"};

// Bound values travel as text, so ids and times pass through here before a statement is run.
std::string number(std::int64_t value) { return std::to_string(value); }

// NULL reads as 0, so a caller for whom the two differ must test the value first, as classes()
// does with the code's expiry. Text that is not a number makes std::stoll throw.
std::int64_t numberOf(const SqlValue& value) { return value ? std::stoll(*value) : 0; }

// NULL gives empty text, which the summaries use for "never" or "none"; a stored 0 is a real
// moment and gives 1970-01-01T00:00:00Z.
std::string utcTime(const SqlValue& seconds) {
  if (!seconds) return "";
  const std::time_t moment = static_cast<std::time_t>(numberOf(seconds));
  // gmtime_r fills this local value, where gmtime would share one buffer between the threads that
  // call the store.
  std::tm utc{};
  gmtime_r(&moment, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

Failure noClass(std::int64_t classId) {
  return Failure{"there is no class " + number(classId) + " (`class list` shows the classes)"};
}

// "a", "b", "c" as the quoted column list of an INSERT or SELECT, each name prefixed.
template <std::size_t size>
std::string columnList(const std::array<RecordColumn, size>& columns, const std::string& prefix = "") {
  std::string list;
  for (const RecordColumn& column : columns)
    list += (list.empty() ? "" : ", ") + prefix + "\"" + std::string(column.name) + "\"";
  return list;
}

// ($1, $2, ...), ($n+1, ...) for `rows` rows of `width` values.
std::string valueRows(std::size_t rows, std::size_t width) {
  // The placeholder number runs on from row to row: 2 rows of 3 give ($1, $2, $3), ($4, $5, $6).
  // No rows give empty text, which is no valid VALUES list, so both callers pass at least one.
  std::string text;
  for (std::size_t row = 0, place = 1; row < rows; ++row) {
    text += row ? ", (" : "(";
    for (std::size_t column = 0; column < width; ++column) text += (column ? ", $" : "$") + std::to_string(place++);
    text += ")";
  }
  return text;
}

// An empty number or flag cell is NULL; a text cell stays text, empty or not.
template <std::size_t size>
void addCells(std::vector<SqlValue>& values, const std::array<RecordColumn, size>& columns,
              const std::array<std::string, size>& cells) {
  // The cells go in the order of the column array, the same order columnList writes the names in;
  // the two must stay in step, as values are matched to columns by position alone.
  for (std::size_t i = 0; i < size; ++i)
    values.push_back(columns[i].kind != CellKind::text && cells[i].empty() ? SqlValue() : SqlValue(cells[i]));
}

// The way back from addCells: NULL becomes an empty cell again. The row must have at least `size`
// columns, selected in the order of the column array.
template <std::size_t size>
std::array<std::string, size> cellsOf(const SqlRow& row) {
  std::array<std::string, size> cells;
  for (std::size_t i = 0; i < size; ++i) cells[i] = row[i].value_or("");
  return cells;
}

// Methods that need the database hand a lambda to read() or write(), which supplies the connection
// and the transaction. Shape checks on tokens and ids come before that, so a malformed one takes
// no connection from the pool.
class SqlStore : public Store {
 public:
  SqlStore(ConnectionPool::Opener open, const SqlDialect& dialect)
      : pool_(std::move(open), keptConnections), dialect_(dialect) {}

  // Goes round read() and write() because the migrations run in a transaction of their own.
  // openSqlStore calls it before anyone else has the store.
  Outcome<> bringUpToDate() {
    const ConnectionPool::Lease connection = pool_.take();
    return migrate(*connection, dialect_);
  }

  Outcome<ClassMade> addClass(const std::string& name, std::time_t now) override {
    // A name of nothing but spaces and tabs is refused as well as an empty one; any other name is
    // stored as given, untrimmed.
    if (name.find_first_not_of(" \t") == std::string::npos) return Failure{"a class needs a name"};
    return write([&](SqlConnection& db) -> Outcome<ClassMade> {
      ClassMade made;
      // RETURNING gives the new id in the insert's own single row. The join code is then made in
      // the same transaction, so a class is never kept without its first code.
      made.name = name;
      made.readToken = makeToken();
      made.id = numberOf(db.run("INSERT INTO classes (name, created, read_token_hash) VALUES ($1, $2, $3) RETURNING id",
                                {name, number(now), sha256Hex(made.readToken)})
                             .front()
                             .front());
      made.joinCode = openJoinCode(db, made.id, now);
      return made;
    });
  }

  std::vector<ClassSummary> classes() override {
    const std::time_t now = std::time(nullptr);
    return read([&](SqlConnection& db) {
      std::vector<ClassSummary> found;
      // The counts are subqueries because joining both tables would multiply them: 3 devices and 5
      // games would count as 15. The LEFT JOIN keeps classes that have no code.
      for (const SqlRow& row : db.run("SELECT c.id, c.name, c.created, j.expires,"
                                      " (SELECT count(*) FROM devices d WHERE d.class_id = c.id AND d.revoked = 0),"
                                      " (SELECT count(*) FROM games g WHERE g.class_id = c.id)"
                                      " FROM classes c LEFT JOIN join_codes j ON j.class_id = c.id ORDER BY c.id")) {
        ClassSummary summary{
            numberOf(row[0]), row[1].value_or(""), utcTime(row[2]), "", static_cast<int>(numberOf(row[4])),
            numberOf(row[5])};
        // An expired code's row may still be there, so it is compared with the clock, by the same
        // strict test that join() makes.
        if (row[3] && numberOf(row[3]) > now) summary.joinCodeExpires = utcTime(row[3]);
        found.push_back(std::move(summary));
      }
      return found;
    });
  }

  Outcome<std::string> newJoinCode(std::int64_t classId, std::time_t now) override {
    return write([&](SqlConnection& db) -> Outcome<std::string> {
      if (!classExists(db, classId)) return noClass(classId);
      return openJoinCode(db, classId, now);
    });
  }

  Outcome<> closeJoin(std::int64_t classId) override {
    return write([&](SqlConnection& db) -> Outcome<> {
      if (!classExists(db, classId)) return noClass(classId);
      // A class with no open code has no row to delete, and closing it again still succeeds.
      db.run("DELETE FROM join_codes WHERE class_id = $1", {number(classId)});
      return {};
    });
  }

  Outcome<std::vector<DeviceSummary>> devices(std::int64_t classId) override {
    return read([&](SqlConnection& db) -> Outcome<std::vector<DeviceSummary>> {
      if (!classExists(db, classId)) return noClass(classId);
      std::vector<DeviceSummary> found;
      // Revoked devices are listed too, with their flag. The selected columns fill DeviceSummary
      // by position, so the two orders must change together.
      for (const SqlRow& row :
           db.run("SELECT d.device, d.name, d.joined, d.last_sync,"
                  " (SELECT count(*) FROM games g WHERE g.class_id = d.class_id AND g.device = d.device), d.revoked"
                  " FROM devices d WHERE d.class_id = $1 ORDER BY d.joined, d.device",
                  {number(classId)}))
        found.push_back({row[0].value_or(""), row[1].value_or(""), utcTime(row[2]), utcTime(row[3]), numberOf(row[4]),
                         numberOf(row[5]) != 0});
      return found;
    });
  }

  Outcome<> revokeDevice(std::int64_t classId, const std::string& device) override {
    return write([&](SqlConnection& db) -> Outcome<> {
      if (!classExists(db, classId)) return noClass(classId);
      // RETURNING is how an update that matched nothing is told apart, since run() gives back rows
      // and no count of changes. Revoking a device twice still matches its row and succeeds.
      if (db.run("UPDATE devices SET revoked = 1 WHERE class_id = $1 AND device = $2 RETURNING device",
                 {number(classId), device})
              .empty())
        return Failure{"class " + number(classId) + " has no device " + device + " (`device list " + number(classId) +
                       "` shows its devices)"};
      return {};
    });
  }

  Outcome<Joined> join(const std::string& code, const std::string& device, const std::string& deviceName,
                       std::time_t now) override {
    if (!isLowerHex(device, 32)) return Failure{"the device's id is not 32 lower-case hexadecimal digits"};
    const std::optional<std::string> normal = normalJoinCode(code);
    if (!normal) return joinRefused;
    return write([&](SqlConnection& db) -> Outcome<Joined> {
      // The code must expire strictly after now: one made at second 1000 ends at 605800, so it
      // opens at 605799 and no longer at 605800. Joining does not use the code up; a whole class
      // can join with one.
      const std::vector<SqlRow> open = db.run(
          "SELECT c.id, c.name FROM join_codes j JOIN classes c ON c.id = j.class_id"
          " WHERE j.code_hash = $1 AND j.expires > $2",
          {sha256Hex(*normal), number(now)});
      if (open.empty()) return joinRefused;
      // The plain token leaves only in this result; the table gets its hash. A device that joins
      // again keeps its first `joined` time and its last_sync, as the update does not touch them.
      Joined joined{numberOf(open[0][0]), open[0][1].value_or(""), makeToken()};
      // Joining again (a device set up anew, or let back in after it was
      // revoked) ends the token it had.
      db.run(
          "INSERT INTO devices (class_id, device, name, token_hash, joined) VALUES ($1, $2, $3, $4, $5)"
          " ON CONFLICT (class_id, device) DO UPDATE SET name = excluded.name, token_hash = excluded.token_hash,"
          " revoked = 0",
          {number(joined.classId), device, deviceName, sha256Hex(joined.token), number(now)});
      return joined;
    });
  }

  // A revoked device is still found, with its flag set, so the caller can tell it from an unknown
  // token, which gives nothing.
  std::optional<DeviceAccess> deviceByToken(const std::string& token) override {
    if (!isLowerHex(token, 64)) return std::nullopt;
    return read([&](SqlConnection& db) -> std::optional<DeviceAccess> {
      const std::vector<SqlRow> rows =
          db.run("SELECT class_id, device, revoked FROM devices WHERE token_hash = $1", {sha256Hex(token)});
      if (rows.empty()) return std::nullopt;
      return DeviceAccess{numberOf(rows[0][0]), rows[0][1].value_or(""), numberOf(rows[0][2]) != 0};
    });
  }

  bool readTokenOpens(std::int64_t classId, const std::string& token) override {
    if (!isLowerHex(token, 64)) return false;
    return read([&](SqlConnection& db) {
      // The class and the hash must match in one row, so a class's read token does not open
      // another class.
      return !db.run("SELECT id FROM classes WHERE id = $1 AND read_token_hash = $2",
                     {number(classId), sha256Hex(token)})
                  .empty();
    });
  }

  std::vector<std::int64_t> keepGames(const DeviceAccess& access, const std::vector<KeptGame>& games,
                                      std::time_t now) override {
    // Only the token's device's games, each once, and only with a number: it is their key.
    std::vector<const KeptGame*> batch;
    // For numbers 7, 3, 7 and a game with none, the batch is 7, 3. The number is tested before it
    // is dereferenced, so the order of the conditions matters.
    std::set<std::int64_t> seen;
    for (const KeptGame& game : games)
      if (game.device == access.device && game.number && seen.insert(*game.number).second) batch.push_back(&game);
    // Copied before the sort below, so the answer lists the numbers in the order the device sent
    // them.
    std::vector<std::int64_t> held;
    held.reserve(batch.size());
    for (const KeptGame* game : batch) held.push_back(*game->number);
    // Inserted in the order of their numbers, so that two transactions sending
    // the same games (a device's retry beside its first try) take their locks
    // in one order and never deadlock.
    std::sort(batch.begin(), batch.end(), [](const KeptGame* a, const KeptGame* b) { return *a->number < *b->number; });
    return write([&](SqlConnection& db) -> std::vector<std::int64_t> {
      // Membership is read again inside the write transaction, because `access` may come from an
      // earlier one and the device may have been revoked since. The empty answer then tells the
      // caller that none of the batch was accepted.
      const std::vector<SqlRow> member = db.run("SELECT revoked FROM devices WHERE class_id = $1 AND device = $2",
                                                {number(access.classId), access.device});
      if (member.empty() || numberOf(member[0][0]) != 0) return {};
      std::set<std::int64_t> added;
      // A batch of 250 games goes in as statements of 100, 100 and 50, all in this one
      // transaction.
      for (std::size_t first = 0; first < batch.size(); first += rowsPerInsert)
        for (const std::int64_t game : insertGames(db, access.classId, span(batch, first))) added.insert(game);
      // Problems are written only for games inserted just now, so a game that was already held
      // keeps its problems unchanged. Walking `batch` again keeps the sorted order.
      std::vector<const KeptGame*> newGames;
      for (const KeptGame* game : batch)
        if (added.count(*game->number)) newGames.push_back(game);
      insertProblems(db, newGames);
      // Set even when the batch is empty or brings nothing new: it records that the device called,
      // not that games arrived.
      db.run("UPDATE devices SET last_sync = $1 WHERE class_id = $2 AND device = $3",
             {number(now), number(access.classId), access.device});
      // Includes the games held before this call, so a device whose first answer was lost gets the
      // same numbers on its retry. write() commits before the caller sees them.
      return held;
    });
  }

  Outcome<std::vector<KeptGame>> classGames(std::int64_t classId) override {
    return read([&](SqlConnection& db) -> Outcome<std::vector<KeptGame>> {
      if (!classExists(db, classId)) return noClass(classId);
      std::vector<KeptGame> games;
      // From device and game number to the game's index in `games`. Indexes stay right when the
      // vector grows and moves its elements; pointers would not.
      std::unordered_map<std::string, std::unordered_map<std::int64_t, std::size_t>> place;
      for (const SqlRow& row :
           db.run("SELECT " + columnList(gameColumns) + " FROM games WHERE class_id = $1 ORDER BY device, game",
                  {number(classId)})) {
        games.push_back(gameFromCells(cellsOf<gameColumns.size()>(row)));
        // The number can be dereferenced because keepGames stores no game without one.
        place[games.back().device][*games.back().number] = games.size() - 1;
      }
      for (const SqlRow& row : db.run("SELECT " + columnList(problemColumns, "p.") +
                                          " FROM problems p JOIN games g ON g.device = p.device AND g.game = p.game"
                                          " WHERE g.class_id = $1 ORDER BY p.device, p.game, p.problem",
                                      {number(classId)})) {
        const ProblemCells cells = cellsOf<problemColumns.size()>(row);
        // Relies on problemColumns beginning with the device and the game number; reordering its
        // first two columns would break this lookup. The query's order leaves each game's problems
        // sorted.
        games[place[cells[0]][numberOf(cells[1])]].problems.push_back(problemFromCells(cells));
      }
      return games;
    });
  }

 private:
  // Whatever the lambda returns, so one pair of helpers serves a bool, a vector or an Outcome.
  template <typename Work>
  using Result = std::invoke_result_t<Work&, SqlConnection&>;

  // Only an exception from `work` rolls back. A returned Failure is a normal result and is
  // committed, so a lambda must refuse before it writes anything. The transaction is declared
  // after the lease and so destroyed first: its ROLLBACK runs while the connection is still held.
  template <typename Work>
  Result<Work> inTransaction(std::string_view begin, Work work) {
    const ConnectionPool::Lease connection = pool_.take();
    SqlTransaction transaction(*connection, begin);
    auto result = work(*connection);
    transaction.commit();
    return result;
  }
  template <typename Work>
  Result<Work> write(Work work) {
    return inTransaction(dialect_.beginWrite, work);
  }
  // For work that only reads: in SQLite a plain BEGIN does not take the write lock, so reads need
  // not queue behind a writer.
  template <typename Work>
  Result<Work> read(Work work) {
    return inTransaction("BEGIN", work);
  }

  // The last slice is shorter: of 250 games from 200, min(100, 50) gives 50. `first` must not pass
  // the size, or the unsigned subtraction wraps.
  static std::span<const KeptGame* const> span(const std::vector<const KeptGame*>& games, std::size_t first) {
    return std::span(games).subspan(first, std::min(rowsPerInsert, games.size() - first));
  }

  static bool classExists(SqlConnection& db, std::int64_t classId) {
    return !db.run("SELECT id FROM classes WHERE id = $1", {number(classId)}).empty();
  }

  // A new code for the class, ending the one it had. A code another class has
  // open now (one in many millions) is drawn again.
  static std::string openJoinCode(SqlConnection& db, std::int64_t classId, std::time_t now) {
    // Deleted first so that a class has one row at most; with two, classes() would list it twice.
    db.run("DELETE FROM join_codes WHERE class_id = $1", {number(classId)});
    for (;;) {
      std::string code = makeJoinCode();
      // The hash is of the normal form, as in join(), so a code typed in another case or without
      // its dash still matches. No returned row means a conflict, and the loop draws again. DO
      // NOTHING matters here: in PostgreSQL a unique violation would abort the whole transaction.
      if (!db.run("INSERT INTO join_codes (class_id, code_hash, expires) VALUES ($1, $2, $3)"
                  " ON CONFLICT DO NOTHING RETURNING class_id",
                  {number(classId), sha256Hex(*normalJoinCode(code)), number(now + joinCodeLifetime)})
               .empty())
        return code;
    }
  }

  // The numbers of the games that were not held before.
  static std::vector<std::int64_t> insertGames(SqlConnection& db, std::int64_t classId,
                                               std::span<const KeptGame* const> games) {
    // Each row is the class id followed by the game's cells, hence the width of 1 +
    // gameColumns.size() below.
    std::vector<SqlValue> values;
    for (const KeptGame* game : games) {
      values.emplace_back(number(classId));
      addCells(values, gameColumns, gameCells(*game));
    }
    std::vector<std::int64_t> added;
    // RETURNING skips rows that met a conflict: sending 3, 7 and 9 when 7 is held gives back 3 and
    // 9.
    for (const SqlRow& row : db.run("INSERT INTO games (class_id, " + columnList(gameColumns) + ") VALUES " +
                                        valueRows(games.size(), 1 + gameColumns.size()) +
                                        " ON CONFLICT (device, game) DO NOTHING RETURNING game",
                                    values))
      added.push_back(numberOf(row[0]));
    return added;
  }

  static void insertProblems(SqlConnection& db, const std::vector<const KeptGame*>& games) {
    std::vector<SqlValue> values;
    std::size_t rows = 0;
    // Writes what has gathered and empties both the values and the count, which must always
    // describe the same rows. With nothing gathered it does nothing, so no empty INSERT is sent.
    const auto flush = [&] {
      if (!rows) return;
      db.run("INSERT INTO problems (" + columnList(problemColumns) + ") VALUES " +
                 valueRows(rows, problemColumns.size()) + " ON CONFLICT (device, game, problem) DO NOTHING",
             values);
      values.clear();
      rows = 0;
    };
    // Rows gather across games: two games of 60 and 70 problems make one insert of 100 and, from
    // the last flush, one of 30.
    for (const KeptGame* game : games)
      for (const KeptProblem& problem : game->problems) {
        addCells(values, problemColumns, problemCells(*game, problem));
        if (++rows == rowsPerInsert) flush();
      }
    flush();
  }

  ConnectionPool pool_;
  // A reference, so the dialect must outlive the store; sqliteDialect, a namespace-scope constant,
  // does.
  const SqlDialect& dialect_;
};

}  // namespace

Outcome<std::unique_ptr<Store>> openSqlStore(ConnectionPool::Opener open, const SqlDialect& dialect) {
  auto store = std::make_unique<SqlStore>(std::move(open), dialect);
  // A migration's refusal comes back as a Failure and the half-opened store is destroyed here; a
  // StoreUnavailable passes through to the caller as an exception.
  if (Outcome<> migrated = store->bringUpToDate(); !migrated) return Failure{migrated.problem()};
  return std::unique_ptr<Store>(std::move(store));
}

}  // namespace suite::hub
