// SPDX-License-Identifier: GPL-3.0-or-later
// What a class hub and the devices that sync with it agree on: the paths of
// its requests, the protocol's version, and the limits the hub holds every
// request to. The bodies are JSON (UTF-8), each with "version"; a game is
// the object gameJson (record/record_formats.h) writes, read back by
// record/game_json_reader.h.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace suite::hub {

inline constexpr int protocolVersion = 1;

// POST {"version":1,"code":"ABCD-EFGH","device":"<32 hex>","device_name":"..."}
//   -> {"version":1,"class":7,"class_name":"...","token":"<64 hex>"}
inline constexpr std::string_view joinPath = "/api/v1/join";
// POST, Authorization: Bearer <device token>, {"version":1,"games":[<game>...]}
//   -> {"version":1,"held":[<the numbers of the batch's games the hub holds>]}
inline constexpr std::string_view gamesPath = "/api/v1/games";
// GET -> {"version":1,"store":"ok"}, or 503 while the store is unavailable.
inline constexpr std::string_view statusPath = "/api/v1/status";
// GET /api/v1/classes/<id>/games, Authorization: Bearer <read token>
//   -> {"version":1,"class":7,"class_name":"...","games":[<game>...]}
inline constexpr std::string_view classesPath = "/api/v1/classes/";
inline constexpr std::string_view classGamesSuffix = "/games";
// Every path under it is the hub's own, never one of the page's files.
inline constexpr std::string_view apiPrefix = "/api/";

inline std::string classGamesPath(std::int64_t classId) {
  return std::string(classesPath) + std::to_string(classId) + std::string(classGamesSuffix);
}

// The most games one batch may hold; a device sends fewer.
inline constexpr std::size_t maxGamesPerBatch = 50;
// Over either, the hub answers 413.
inline constexpr std::size_t maxBodyBytes = 1 << 20;
inline constexpr std::size_t maxHeaderBytes = 16 * 1024;
// For a request's headers and body together, from its first byte on; past it
// the hub answers 408 and closes the connection.
inline constexpr std::chrono::seconds requestDeadline{10};

// Every refusal's body: {"error":"<a sentence an adult can act on>"}.
inline constexpr std::string_view errorKey = "error";

}  // namespace suite::hub
