// SPDX-License-Identifier: GPL-3.0-or-later
// One transaction of the store's: every call of the store is one, so that a
// call's work is all kept or none of it.
#pragma once

#include <string_view>

#include "hub/sql_connection.h"

namespace suite::hub {

class SqlTransaction {
 public:
  // Begins with `begin` (BEGIN, BEGIN IMMEDIATE). A connection lost since its
  // last use (the database was restarted) is connected again and the begin
  // tried once more: nothing of the call has been done yet, so nothing can
  // be done twice. That is how the hub recovers by itself.
  SqlTransaction(SqlConnection& connection, std::string_view begin);
  // Rolled back unless committed: nothing half-written stays.
  ~SqlTransaction();
  SqlTransaction(const SqlTransaction&) = delete;
  SqlTransaction& operator=(const SqlTransaction&) = delete;

  void commit();

 private:
  SqlConnection* connection_;
};

}  // namespace suite::hub
