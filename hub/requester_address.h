// SPDX-License-Identifier: GPL-3.0-or-later
// Whom a request comes from, as the join codes are counted and the log says:
// the connection's own address, or, behind a reverse proxy the hub was told
// to trust, the client's address as that proxy passes it on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace suite::hub {

// `connection` the connection's address; `forwardedFor` the request's
// X-Forwarded-For, whose last entry is the address the proxy itself saw
// (every proxy adds its client's at the end), so that a client cannot choose
// its own by sending the header. An entry that is no address is not taken.
std::string requesterAddress(const std::string& connection, const std::optional<std::string>& trustedProxy,
                             std::string_view forwardedFor);

// The address as the hub writes it ("::ffff:10.0.0.5" is "10.0.0.5"); nothing
// for a text that is no IP address.
std::optional<std::string> normalAddress(std::string_view text);

}  // namespace suite::hub
