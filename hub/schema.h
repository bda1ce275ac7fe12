// SPDX-License-Identifier: GPL-3.0-or-later
// The store's one schema, for both engines, and the migrations that bring a
// store of any earlier version up to date. Its version is kept in the store.
#pragma once

#include "base/outcome.h"
#include "hub/sql_connection.h"

namespace suite::hub {

// The version this hub writes and reads.
int storeSchemaVersion();

// Brings the store up to date in one transaction, which another hub opening
// the same store at the same moment waits for; a failure when the store is of
// a newer hub. Throws StoreUnavailable as the connection does.
Outcome<> migrate(SqlConnection& connection, const SqlDialect& dialect);

}  // namespace suite::hub
