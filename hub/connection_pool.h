// SPDX-License-Identifier: GPL-3.0-or-later
// The store's connections: each call takes one of its own, so that the
// server's threads never share one, and gives it back for the next call. A
// few are kept open between calls; more are opened while many calls run at once.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "hub/sql_connection.h"

namespace suite::hub {

class ConnectionPool {
 public:
  using Opener = std::function<std::unique_ptr<SqlConnection>()>;
  ConnectionPool(Opener open, std::size_t keptOpen) : open_(std::move(open)), keptOpen_(keptOpen) {}

  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
        : pool_(&pool), connection_(std::move(connection)) {}
    Lease(Lease&&) = default;
    Lease& operator=(Lease&&) = delete;
    ~Lease() {
      if (connection_) pool_->giveBack(std::move(connection_));
    }
    SqlConnection& operator*() const { return *connection_; }
    SqlConnection* operator->() const { return connection_.get(); }

   private:
    ConnectionPool* pool_;
    std::unique_ptr<SqlConnection> connection_;
  };

  // An idle connection, or a new one; throws StoreUnavailable when none can be opened.
  Lease take();

 private:
  void giveBack(std::unique_ptr<SqlConnection> connection);

  Opener open_;
  std::size_t keptOpen_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<SqlConnection>> idle_;
};

}  // namespace suite::hub
