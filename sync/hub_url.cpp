// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/hub_url.h"

#include <algorithm>
#include <cctype>

namespace suite {

namespace {

// The length test comes before stoi and keeps its input within an int: five digits reach 99999 at
// most, which the range test then refuses.
bool isPort(std::string_view port) {
  if (port.empty() || port.size() > 5 ||
      !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
    return false;
  const int number = std::stoi(std::string(port));
  return number >= 1 && number <= 65535;
}

// Checks the characters only, so an IPv4 address passes as a name does.
bool isHostName(std::string_view host) {
  return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_';
  });
}

}  // namespace

// Cuts the address from left to right: scheme, then authority up to the first '/', then path. The
// first rule broken ends it with a Failure that quotes the address as given.
Outcome<HubUrl> parseHubUrl(std::string_view text) {
  const std::string said = "the hub's address '" + std::string(text) + "' ";
  HubUrl url;
  std::string_view rest = text;
  if (rest.starts_with("https://")) {
    url.https = true;
    rest.remove_prefix(8);
  } else if (rest.starts_with("http://")) {
    rest.remove_prefix(7);
  } else {
    return Failure{said + "must begin with http:// or https://"};
  }
  if (rest.find_first_of("?#") != std::string_view::npos)
    return Failure{said + "has a query or a fragment; give only the hub's own address"};
  const std::size_t slash = rest.find('/');
  // Without a slash, substr takes everything up to the end, so the whole rest is the authority.
  std::string_view authority = rest.substr(0, slash);
  std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  while (path.ends_with('/')) path.remove_suffix(1);
  if (authority.find('@') != std::string_view::npos)
    return Failure{said + "holds a user name; the hub needs none, only its address"};
  std::string_view port;
  // An IPv6 address has colons of its own, so the port is looked for only after the ']':
  // "[::1]:8080" gives host "::1" and port "8080".
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return Failure{said + "has an IPv6 address without its closing ']'"};
    url.host = std::string(authority.substr(1, close - 1));
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty() && !after.starts_with(':')) return Failure{said + "has something after its IPv6 address"};
    if (!after.empty()) port = after.substr(1);
    if (url.host.empty() || url.host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos)
      return Failure{said + "has no IPv6 address between its brackets"};
  } else {
    // Splits at the last colon; an earlier one stays in the host, where isHostName refuses it. An
    // IPv6 address without brackets fails this way.
    const std::size_t colon = authority.rfind(':');
    url.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) port = authority.substr(colon + 1);
    if (!isHostName(url.host)) return Failure{said + "names no host, as in http://hub.school:8080"};
  }
  if (!port.empty() && !isPort(port)) return Failure{said + "has a port that is no number from 1 to 65535"};
  // A colon with nothing after it counts as no port and gets the scheme's own.
  url.port = port.empty() ? (url.https ? "443" : "80") : std::string(port);
  if (path.find_first_of(" \t\r\n\\") != std::string_view::npos) return Failure{said + "has a space in its path"};
  url.path = std::string(path);
  url.text = std::string(text.substr(0, text.size() - (rest.size() - (authority.size() + path.size()))));
  return url;
}

std::string hostHeader(const HubUrl& url) {
  // Only an IPv6 host can hold a colon after parsing, so it gets its brackets back: "::1" with
  // port 8080 becomes "[::1]:8080".
  const std::string host = url.host.find(':') != std::string::npos ? "[" + url.host + "]" : url.host;
  return url.port == (url.https ? "443" : "80") ? host : host + ":" + url.port;
}

}  // namespace suite
