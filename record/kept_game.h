// A game as the adult's record holds it: the result handed over, the device
// it was played on and the local times it began and ended. The fields, their
// order and their names are the record's one layout, shared by the SQLite
// file, the CSV, the results page's JSON and the page's IndexedDB.
#pragma once

#include <ctime>
#include <string>

#include "record/game_result.h"

namespace suite {

struct KeptGame {
  std::string device;  // 32 lower-case hex digits, made once per record
  std::string began;   // local, YYYY-MM-DDTHH:MM:SS
  std::string ended;
  GameResult game;  // its secondsPlayed is not kept
};

// The local date and time, as the record writes it.
std::string localDateTime(std::time_t moment);

// The game that ended at `ended`, as kept on `device`.
KeptGame stampGame(const GameResult& result, std::string device, std::time_t ended);

}  // namespace suite
