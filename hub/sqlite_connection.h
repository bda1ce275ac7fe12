// SPDX-License-Identifier: GPL-3.0-or-later
// The store in one SQLite file: the default, for a school's laptop or server.
#pragma once

#include <memory>
#include <string>

#include "hub/sql_connection.h"

namespace suite::hub {

extern const SqlDialect sqliteDialect;

// A connection to the file, made (0600, its folder 0700) when it is missing,
// in write-ahead logging, which lets the hub read while a device's games are
// written; throws StoreUnavailable when the file cannot be opened.
std::unique_ptr<SqlConnection> openSqlite(const std::string& path);

}  // namespace suite::hub
