// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/hub_faults/slow_clients.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace suite::testing {

namespace {

using Clock = std::chrono::steady_clock;

// A post of games whose body would take a day to arrive at this rate.
const std::string slowRequest =
    "POST /api/v1/games HTTP/1.1\r\nHost: hub\r\nAuthorization: Bearer slow\r\n"
    "Content-Type: application/json\r\nContent-Length: 90000\r\n\r\n" +
    std::string(90000, ' ');

}  // namespace

struct SlowClients::Connection {
  int fd = -1;
  std::size_t sent = 0;
  Clock::time_point opened{};
  std::string heard;
};

SlowClients::SlowClients(HubAddress hub, int count) : hub_(std::move(hub)), connections_(count) {
  thread_ = std::thread([this] { trickle(); });
}

SlowClients::~SlowClients() {
  stopping_ = true;
  thread_.join();
  for (Connection& c : connections_)
    if (c.fd >= 0) ::close(c.fd);
}

SlowTally SlowClients::tally() const {
  const std::lock_guard<std::mutex> lock(lock_);
  SlowTally now = tally_;
  for (const Connection& c : connections_) {
    if (c.fd < 0) continue;
    ++now.open;
    now.longestSeconds = std::max(now.longestSeconds, std::chrono::duration<double>(Clock::now() - c.opened).count());
  }
  return now;
}

void SlowClients::trickle() {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(hub_.port);
  ::inet_pton(AF_INET, hub_.host.c_str(), &address.sin_addr);
  const auto letGo = [this](Connection& c) {
    ++tally_.closedByHub;
    if (c.heard.rfind("HTTP/1.1 408", 0) == 0) ++tally_.timedOut;
    tally_.longestSeconds =
        std::max(tally_.longestSeconds, std::chrono::duration<double>(Clock::now() - c.opened).count());
    ::close(c.fd);
    c = {};
  };
  while (!stopping_) {
    const auto second = Clock::now() + std::chrono::seconds(1);
    {
      const std::lock_guard<std::mutex> lock(lock_);
      for (Connection& c : connections_) {
        if (c.fd < 0) {
          c.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
          if (::connect(c.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ++tally_.refused;
            ::close(c.fd);
            c.fd = -1;
            continue;
          }
          ::fcntl(c.fd, F_SETFL, O_NONBLOCK);
          c.opened = Clock::now();
        }
        if (::send(c.fd, &slowRequest[c.sent % slowRequest.size()], 1, MSG_NOSIGNAL) == 1)
          ++c.sent;
        else if (errno != EAGAIN)
          letGo(c);
      }
    }
    // Until the next byte is due: what the hub says, or its hanging up.
    while (!stopping_ && Clock::now() < second) {
      std::vector<pollfd> watched;
      std::vector<Connection*> of;
      {
        const std::lock_guard<std::mutex> lock(lock_);
        for (Connection& c : connections_)
          if (c.fd >= 0) {
            watched.push_back({c.fd, POLLIN, 0});
            of.push_back(&c);
          }
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(second - Clock::now()).count();
      if (::poll(watched.data(), watched.size(), static_cast<int>(std::clamp<long long>(left, 1, 1000))) <= 0) continue;
      const std::lock_guard<std::mutex> lock(lock_);
      for (std::size_t i = 0; i < watched.size(); ++i) {
        if (!watched[i].revents) continue;
        char said[512];
        const ssize_t n = ::recv(of[i]->fd, said, sizeof said, 0);
        if (n > 0) of[i]->heard.append(said, static_cast<std::size_t>(n));
        // An answer ends the request as surely as a hang-up does.
        if (n == 0 || (n < 0 && errno != EAGAIN) || of[i]->heard.find("\r\n\r\n") != std::string::npos) letGo(*of[i]);
      }
    }
  }
}

}  // namespace suite::testing
