// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/schema.h"

#include <span>
#include <string>
#include <vector>

#include "hub/sql_transaction.h"
#include "record/record_layout.h"

namespace suite::hub {

namespace {

// The games' and problems' columns the first schema made, from the record's
// layout; a column the record gains later is a migration of its own, which
// this reminds whoever adds it to write.
constexpr std::size_t firstGameColumns = 18;
constexpr std::size_t firstProblemColumns = 12;
static_assert(gameColumns.size() == firstGameColumns && problemColumns.size() == firstProblemColumns,
              "the record's layout has a new column: add a migration that adds it to the hub's tables");

std::string columnType(const RecordColumn& column, bool inKey) {
  switch (column.kind) {
    case CellKind::text: return "TEXT NOT NULL";
    case CellKind::whole: return inKey ? "BIGINT NOT NULL" : "BIGINT";
    case CellKind::flag: return "INTEGER";
    case CellKind::seconds: return "DOUBLE PRECISION";
  }
  return "TEXT";
}

// The columns with their types, the first `keyLength` of them the key.
std::string columnDefinitions(std::span<const RecordColumn> columns, std::size_t keyLength) {
  std::string definitions;
  for (std::size_t i = 0; i < columns.size(); ++i)
    definitions += "\"" + std::string(columns[i].name) + "\" " + columnType(columns[i], i < keyLength) + ", ";
  return definitions;
}

// Migration i brings a store of version i to version i + 1; a new store is
// version 0. Never change one that has shipped: add the next.
std::vector<std::vector<std::string>> migrations(const SqlDialect& dialect) {
  // Times are seconds since 1970 (UTC); secrets are SHA-256 hex.
  const std::string classes = "CREATE TABLE classes (id " + std::string(dialect.rowNumber) +
                              ", name TEXT NOT NULL, created BIGINT NOT NULL, read_token_hash TEXT NOT NULL UNIQUE)";
  // A class's one open code; a new code or closing ends it.
  const std::string joinCodes =
      "CREATE TABLE join_codes (class_id BIGINT PRIMARY KEY REFERENCES classes (id),"
      " code_hash TEXT NOT NULL UNIQUE, expires BIGINT NOT NULL)";
  const std::string devices =
      "CREATE TABLE devices (class_id BIGINT NOT NULL REFERENCES classes (id), device TEXT NOT NULL,"
      " name TEXT NOT NULL, token_hash TEXT NOT NULL UNIQUE, joined BIGINT NOT NULL, last_sync BIGINT,"
      " revoked INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (class_id, device))";
  // A game's key is the record's: its device and its number there.
  const std::string games = "CREATE TABLE games (class_id BIGINT NOT NULL REFERENCES classes (id), " +
                            columnDefinitions(std::span(gameColumns).first(firstGameColumns), 2) +
                            "PRIMARY KEY (device, game))";
  const std::string gamesOfClass = "CREATE INDEX games_of_class ON games (class_id, device, game)";
  const std::string problems =
      "CREATE TABLE problems (" + columnDefinitions(std::span(problemColumns).first(firstProblemColumns), 3) +
      "PRIMARY KEY (device, game, problem), FOREIGN KEY (device, game) REFERENCES games (device, game))";
  return {
      {classes, joinCodes, devices, games, gamesOfClass, problems},
  };
}

}  // namespace

int storeSchemaVersion() { return static_cast<int>(migrations(SqlDialect{}).size()); }

Outcome<> migrate(SqlConnection& connection, const SqlDialect& dialect) {
  SqlTransaction transaction(connection, dialect.beginWrite);
  if (!dialect.migrationLock.empty()) connection.run(dialect.migrationLock);
  connection.run("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
  const std::vector<SqlRow> rows = connection.run("SELECT version FROM schema_version");
  int version = 0;
  if (rows.empty())
    connection.run("INSERT INTO schema_version (version) VALUES (0)");
  else
    version = std::stoi(rows.front().front().value_or("0"));
  const std::vector<std::vector<std::string>> steps = migrations(dialect);
  if (version > static_cast<int>(steps.size()))
    return Failure{"the hub's store was written by a newer version of the hub (store version " +
                   std::to_string(version) + "; this one knows up to " + std::to_string(steps.size()) + ")"};
  if (version == static_cast<int>(steps.size())) return {};
  for (std::size_t step = static_cast<std::size_t>(version); step < steps.size(); ++step)
    for (const std::string& statement : steps[step]) connection.run(statement);
  connection.run("UPDATE schema_version SET version = $1", {std::to_string(steps.size())});
  transaction.commit();
  return {};
}

}  // namespace suite::hub
