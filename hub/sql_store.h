// SPDX-License-Identifier: GPL-3.0-or-later
// The store's methods in SQL, one text for both engines: the engine is the
// connections the pool opens and the dialect's few words.
#pragma once

#include <memory>

#include "hub/connection_pool.h"
#include "hub/store.h"

namespace suite::hub {

// Brings the store up to date on one of the pool's connections first.
Outcome<std::unique_ptr<Store>> openSqlStore(ConnectionPool::Opener open, const SqlDialect& dialect);

}  // namespace suite::hub
