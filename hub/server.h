// SPDX-License-Identifier: GPL-3.0-or-later
// The hub's HTTP(S) server: its API (hub/api_answers.h) and the page's files
// (hub/page_files.h), every request bounded (record/hub_protocol.h) so that
// neither a slow nor a large one holds the hub, until SIGTERM or SIGINT ends
// it cleanly.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "hub/listen_address.h"
#include "hub/store.h"

namespace suite::hub {

struct TlsFiles {
  std::string certificate;  // PEM, the chain from the hub's own certificate on
  std::string key;          // PEM
};

struct ServerSettings {
  ListenAddress listen;
  std::optional<TlsFiles> tls;
  std::optional<std::filesystem::path> page;  // canonical; nothing: the API only
  // A reverse proxy's address (hub/requester_address.h), as normalAddress writes it.
  std::optional<std::string> trustedProxy;
};

// The most connections open at once; past it the hub waits to accept more
// until one ends (a slow one ends by the request's deadline at the latest).
inline constexpr int mostOpenConnections = 512;
// The threads that do the store's work; requests beyond them wait their turn.
inline constexpr int storeThreads = 8;
// The threads that read and write the connections.
inline constexpr int networkThreads = 2;
// The longest a client may take to read each part of an answer.
inline constexpr int writeIdleSeconds = 30;

// Serves until SIGTERM or SIGINT, then stops accepting, finishes the requests
// in flight and returns 0; 1 when it cannot start (the reason on standard
// error). Writes "listening on HOST:PORT" (the port it got, when asked for 0)
// as a line of `out` once it accepts connections; each start, stop and
// refusal is a line for the adult (record/adult_message.h) on standard error.
int serve(Store& store, const ServerSettings& settings, std::ostream& out);

}  // namespace suite::hub
