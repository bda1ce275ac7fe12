// SPDX-License-Identifier: GPL-3.0-or-later
// The store in PostgreSQL, where a district's hubs share one database.
#pragma once

#include <memory>
#include <string>

#include "hub/sql_connection.h"

namespace suite::hub {

extern const SqlDialect postgresqlDialect;

// A connection to the database the URL (postgresql://...) names; throws
// StoreUnavailable when it cannot be had.
std::unique_ptr<SqlConnection> openPostgresql(const std::string& url);

}  // namespace suite::hub
