// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/requester_address.h"

#include <boost/asio/ip/address.hpp>

namespace suite::hub {

// Settles which address a request is counted and logged under. Addresses are parsed and written
// out again, so that different spellings of one address compare equal; requesterAddress puts the
// proxy's entry through this too.
std::optional<std::string> normalAddress(std::string_view text) {
  boost::system::error_code error;
  const boost::asio::ip::address address = boost::asio::ip::make_address(std::string(text), error);
  if (error) return std::nullopt;
  if (address.is_v6() && address.to_v6().is_v4_mapped())
    return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, address.to_v6()).to_string();
  return address.to_string();
}

std::string requesterAddress(const std::string& connection, const std::optional<std::string>& trustedProxy,
                             std::string_view forwardedFor) {
  // Compared as text, so both addresses must be spelt alike for the header to be read.
  if (!trustedProxy || connection != *trustedProxy || forwardedFor.empty()) return connection;
  // Without a comma rfind gives npos, and npos + 1 is 0: the whole text is the entry.
  std::string_view last = forwardedFor.substr(forwardedFor.rfind(',') + 1);
  while (!last.empty() && (last.front() == ' ' || last.front() == '\t')) last.remove_prefix(1);
  while (!last.empty() && (last.back() == ' ' || last.back() == '\t')) last.remove_suffix(1);
  return normalAddress(last).value_or(connection);
}

}  // namespace suite::hub
