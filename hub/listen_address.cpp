// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/listen_address.h"

#include <algorithm>

namespace suite::hub {

// Turns HOST:PORT into a host and port and back again. Brackets are taken off an IPv6 host when
// read and put on again when shown, so the stored host is always bare.
Outcome<ListenAddress> parseListenAddress(const std::string& text) {
  // The last colon, since an IPv6 host has its own: "[::1]:8080" splits into "[::1]" and "8080".
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return Failure{"and " + text + " has no HOST before a :PORT"};
  std::string host = text.substr(0, colon);
  const std::string port = text.substr(colon + 1);
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') return Failure{"and " + text + " opens a [ it does not close"};
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string::npos) {
    return Failure{"with an IPv6 address in brackets ([::1]:8080), and " + text + " has none"};
  }
  // Length and digits are checked before std::stoi, which would throw on no digits or too large a
  // number; five digits fit an int.
  if (port.empty() || port.size() > 5 ||
      !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }) || std::stoi(port) > 65535)
    return Failure{"with a PORT from 0 to 65535, and " + text + " has " + (port.empty() ? "none" : port)};
  return ListenAddress{host, static_cast<unsigned short>(std::stoi(port))};
}

std::string shownAddress(const ListenAddress& address) {
  const bool v6 = address.host.find(':') != std::string::npos;
  return (v6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
}

}  // namespace suite::hub
