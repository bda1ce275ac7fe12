// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/postgresql_connection.h"

#include <libpq-fe.h>

#include "hub/store.h"

namespace suite::hub {

// The lock's number is the hub's own, so that nothing else on the same
// server that takes advisory locks waits on it by chance.
const SqlDialect postgresqlDialect{"PostgreSQL", "BEGIN", "SELECT pg_advisory_xact_lock(4857320195561822209)",
                                   "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY"};

namespace {

// SQLSTATE classes of the server's state rather than the statement's:
// connection (08), resources such as a full disk (53), the operator's
// intervention such as a shutdown (57), system errors (58), a conflict with
// another transaction (40); and a server that is read-only (25006).
bool serverUnavailable(const std::string& state) {
  const std::string kind = state.substr(0, 2);
  return kind == "08" || kind == "53" || kind == "57" || kind == "58" || kind == "40" || state == "25006";
}

using Result = std::unique_ptr<PGresult, void (*)(PGresult*)>;

// The server's first line, without libpq's line end.
std::string reasonOf(const char* message) {
  std::string reason = message ? message : "";
  if (const std::size_t end = reason.find('\n'); end != std::string::npos) reason.erase(end);
  return reason.empty() ? "no reason given" : reason;
}

class PostgresqlConnection : public SqlConnection {
 public:
  explicit PostgresqlConnection(const std::string& url) : connection_(PQconnectdb(url.c_str())) {
    if (!connection_) throw StoreUnavailable("cannot reach the hub's PostgreSQL database: out of memory");
    PQsetNoticeProcessor(connection_, ignoreNotice, nullptr);
    if (PQstatus(connection_) != CONNECTION_OK) {
      const std::string why = reasonOf(PQerrorMessage(connection_));
      PQfinish(connection_);
      throw StoreUnavailable("cannot reach the hub's PostgreSQL database: " + why);
    }
  }
  ~PostgresqlConnection() override { PQfinish(connection_); }
  PostgresqlConnection(const PostgresqlConnection&) = delete;
  PostgresqlConnection& operator=(const PostgresqlConnection&) = delete;

  std::vector<SqlRow> run(std::string_view sql, const std::vector<SqlValue>& values) override {
    std::vector<const char*> texts;
    texts.reserve(values.size());
    for (const SqlValue& value : values) texts.push_back(value ? value->c_str() : nullptr);
    const Result result(PQexecParams(connection_, std::string(sql).c_str(), static_cast<int>(texts.size()), nullptr,
                                     texts.data(), nullptr, nullptr, 0),
                        PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail(result.get());
    std::vector<SqlRow> rows(static_cast<std::size_t>(PQntuples(result.get())));
    const int columns = PQnfields(result.get());
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (int column = 0; column < columns; ++column) {
        const int row = static_cast<int>(i);
        if (PQgetisnull(result.get(), row, column))
          rows[i].emplace_back(std::nullopt);
        else
          rows[i].emplace_back(std::string(PQgetvalue(result.get(), row, column),
                                           static_cast<std::size_t>(PQgetlength(result.get(), row, column))));
      }
    return rows;
  }

  bool lost() const override { return PQstatus(connection_) != CONNECTION_OK; }

  void reconnect() override {
    PQreset(connection_);
    if (lost())
      throw StoreUnavailable("cannot reach the hub's PostgreSQL database: " + reasonOf(PQerrorMessage(connection_)));
  }

 private:
  // The server's notices ("relation already exists, skipping") are not the adult's business.
  static void ignoreNotice(void*, const char*) {}

  [[noreturn]] void fail(const PGresult* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char* message = result ? PQresultErrorMessage(result) : "";
    const std::string why =
        "the hub's PostgreSQL database: " + reasonOf(*message ? message : PQerrorMessage(connection_));
    if (lost() || !state || serverUnavailable(state)) throw StoreUnavailable(why);
    throw SqlRefused(why);
  }

  PGconn* connection_;
};

}  // namespace

std::unique_ptr<SqlConnection> openPostgresql(const std::string& url) {
  return std::make_unique<PostgresqlConnection>(url);
}

}  // namespace suite::hub
