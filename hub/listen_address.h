// SPDX-License-Identifier: GPL-3.0-or-later
// Where the hub listens, as the adult writes it: HOST:PORT, with an IPv6
// address in brackets ([::1]:8443).
#pragma once

#include <string>

#include "base/outcome.h"

namespace suite::hub {

struct ListenAddress {
  std::string host;
  unsigned short port = 0;  // 0: any free port, which the hub then says
};

inline constexpr const char* defaultListenAddress = "127.0.0.1:8080";

// What is wrong completes "--listen takes HOST:PORT, ...".
Outcome<ListenAddress> parseListenAddress(const std::string& text);

// As the adult would write it back, brackets and all.
std::string shownAddress(const ListenAddress& address);

}  // namespace suite::hub
