// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sync/silent_hub.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace suite::testing {

namespace {

bool readable(int fd, std::chrono::milliseconds limit) {
  pollfd wanted{fd, POLLIN, 0};
  return ::poll(&wanted, 1, static_cast<int>(limit.count())) == 1;
}

}  // namespace

SilentHub::SilentHub() {
  listening_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (listening_ < 0 || ::bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listening_, 16) != 0 || ::getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    throw std::runtime_error("cannot listen on the loopback");
  port_ = ntohs(address.sin_port);
}

SilentHub::~SilentHub() {
  if (connection_ >= 0) ::close(connection_);
  if (listening_ >= 0) ::close(listening_);
}

bool SilentHub::requestArrived(std::chrono::milliseconds limit) {
  if (connection_ < 0) {
    if (!readable(listening_, limit)) return false;
    connection_ = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection_ < 0) return false;
  }
  char first[64];
  return readable(connection_, limit) && ::recv(connection_, first, sizeof first, MSG_PEEK) > 0;
}

bool SilentHub::connectionClosed(std::chrono::milliseconds limit) {
  if (connection_ < 0) return false;
  char buffer[4096];
  for (;;) {
    if (!readable(connection_, limit)) return false;
    const ssize_t got = ::recv(connection_, buffer, sizeof buffer, 0);
    if (got <= 0) return true;
  }
}

}  // namespace suite::testing
