// SPDX-License-Identifier: GPL-3.0-or-later
// A hub that never answers: a socket listening on the loopback that takes a
// device's connection and its request, and then says nothing.
#pragma once

#include <chrono>
#include <string>

namespace suite::testing {

class SilentHub {
 public:
  SilentHub();  // listening on 127.0.0.1, on a port the system picks
  ~SilentHub();
  SilentHub(const SilentHub&) = delete;
  SilentHub& operator=(const SilentHub&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // A device connected and sent the first bytes of its request, within `limit`.
  bool requestArrived(std::chrono::milliseconds limit);
  // The device has closed the connection it made, within `limit`.
  bool connectionClosed(std::chrono::milliseconds limit);

 private:
  int listening_ = -1;
  int connection_ = -1;
  int port_ = 0;
};

}  // namespace suite::testing
