// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/sql_transaction.h"

#include "hub/store.h"

namespace suite::hub {

SqlTransaction::SqlTransaction(SqlConnection& connection, std::string_view begin) : connection_(&connection) {
  try {
    connection.run(begin);
  } catch (const StoreUnavailable&) {
    if (!connection.lost()) throw;
    connection.reconnect();
    connection.run(begin);
  }
}

SqlTransaction::~SqlTransaction() {
  if (!connection_ || connection_->lost()) return;
  try {
    connection_->run("ROLLBACK");
  } catch (const std::exception&) {
    // The database ends an unfinished transaction itself when the connection closes.
  }
}

void SqlTransaction::commit() {
  connection_->run("COMMIT");
  connection_ = nullptr;
}

}  // namespace suite::hub
