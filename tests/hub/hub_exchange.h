// SPDX-License-Identifier: GPL-3.0-or-later
// A request to the hub written byte for byte as a test wants it (a path no
// client would send, headers past the limit, half a request), over plain TCP
// or TLS, and the answer as the hub gave it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/hub_class.h"

namespace suite::testing {

struct Exchanged {
  int status = 0;                              // 0: no answer (`failure` says why)
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  std::string failure;
  std::string header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
  }
};

// "METHOD TARGET HTTP/1.1", Host, the extra header lines ("Name: value") and
// the body with its length.
std::string requestText(const std::string& method, const std::string& target, const std::string& body = {},
                        const std::vector<std::string>& headers = {});

// `trustedCertificate` empty: plain TCP; else TLS, trusting only that
// certificate and checking it names the hub's address. A HEAD's answer is
// read without a body.
Exchanged askHub(const HubAddress& hub, const std::string& request, const std::string& trustedCertificate = {});

// A connection of the test's own, for requests sent a part at a time.
class RawConnection {
 public:
  explicit RawConnection(const HubAddress& hub);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  bool connected() const { return socket_ >= 0; }
  bool send(const std::string& bytes);
  // Everything the hub writes until it closes the connection, or until the
  // patience runs out.
  std::string readToEnd(std::chrono::seconds patience);
  // What the hub writes until it has written `ending` (or closes, or the patience runs out).
  std::string readUntil(const std::string& ending, std::chrono::seconds patience);
  // Whether the hub closed the connection within the patience, having written nothing.
  bool closedSilently(std::chrono::seconds patience);

 private:
  int socket_ = -1;
};

}  // namespace suite::testing
