// SPDX-License-Identifier: GPL-3.0-or-later
// The address of a class hub as an adult types it: http://hub.school:8080 or
// https://10.0.0.5:8443, perhaps with a folder a reverse proxy serves it
// under. Nothing else: no user name or password in it, no query, no fragment,
// so that what is kept and shown is exactly where the games go.
#pragma once

#include <string>
#include <string_view>

#include "base/outcome.h"

namespace suite {

struct HubUrl {
  bool https = false;
  std::string host;  // a name, an IPv4 address, or an IPv6 address without its brackets
  std::string port;  // "80" or "443" when the address names none
  std::string path;  // the folder the hub answers under: empty, or "/school/hub" (no final '/')
  std::string text;  // as typed, without a final '/': what is kept and shown
};

Outcome<HubUrl> parseHubUrl(std::string_view text);

// The Host header's value: the host, and the port when it is not the scheme's own.
std::string hostHeader(const HubUrl& url);

}  // namespace suite
