// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/connection_pool.h"

namespace suite::hub {

ConnectionPool::Lease ConnectionPool::take() {
  {
    const std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      std::unique_ptr<SqlConnection> connection = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(connection));
    }
  }
  // Opened outside the lock: a slow connect must not hold up the calls that
  // find an idle connection.
  return Lease(*this, open_());
}

void ConnectionPool::giveBack(std::unique_ptr<SqlConnection> connection) {
  // A lost one is no use to the next call, which would only find it lost too.
  if (connection->lost()) return;
  const std::lock_guard lock(mutex_);
  if (idle_.size() < keptOpen_) idle_.push_back(std::move(connection));
}

}  // namespace suite::hub
