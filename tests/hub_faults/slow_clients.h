// SPDX-License-Identifier: GPL-3.0-or-later
// Connections that send a request a byte a second, as a slow or hostile
// client would, each opened again as soon as the hub lets it go: so many
// are always trickling while a test lasts.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/support/hub_class.h"

namespace suite::testing {

struct SlowTally {
  int open = 0;
  int closedByHub = 0;        // the hub answered or hung up
  int timedOut = 0;           // of those, answered 408
  int refused = 0;            // connections the hub did not take at all
  double longestSeconds = 0;  // the longest any lived before the hub let it go, or lives still
};

class SlowClients {
 public:
  SlowClients(HubAddress hub, int count);
  ~SlowClients();
  SlowClients(const SlowClients&) = delete;
  SlowClients& operator=(const SlowClients&) = delete;

  SlowTally tally() const;

 private:
  struct Connection;
  void trickle();

  const HubAddress hub_;
  std::vector<Connection> connections_;
  mutable std::mutex lock_;
  SlowTally tally_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace suite::testing
