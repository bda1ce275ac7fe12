// SPDX-License-Identifier: GPL-3.0-or-later
// The built hub serving, as a process of the test's own: `serve --listen
// 127.0.0.1:0` on a store, the port read from the line it says once it
// listens, its standard error kept, and its end waited for.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace suite::testing {

struct HubEndpoint {
  std::string host = "127.0.0.1";
  unsigned short port = 0;
};

class ServingHub {
 public:
  // The built hub, or a copy of it elsewhere (an installed one's layout).
  explicit ServingHub(std::string program = HUB);
  ~ServingHub();
  ServingHub(const ServingHub&) = delete;
  ServingHub& operator=(const ServingHub&) = delete;

  // `store` the hub's store options ({"--database", URL}); false, with
  // errors() saying why, when it ends or says nothing of listening within a
  // patience no busy machine runs out of.
  bool start(const std::vector<std::string>& store, const std::vector<std::string>& serveOptions = {});
  const HubEndpoint& endpoint() const { return endpoint_; }
  pid_t pid() const { return pid_; }
  // Its exit status (128 + the signal that ended it), once it ended within the
  // patience; nothing while it runs on.
  std::optional<int> waitForEnd(std::chrono::seconds patience);
  // What it has written on standard error so far.
  std::string errors() const;

 private:
  std::string program_;
  std::string folder_;
  pid_t pid_ = -1;
  int output_ = -1;  // the reading end of its standard output
  HubEndpoint endpoint_;
};

}  // namespace suite::testing
