#include "record/kept_game.h"

#include <cmath>

namespace suite {

std::string localDateTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

KeptGame stampGame(const GameResult& result, std::string device, std::time_t ended) {
  KeptGame kept;
  kept.device = std::move(device);
  kept.game = result;
  kept.ended = localDateTime(ended);
  kept.began = localDateTime(ended - static_cast<std::time_t>(std::lround(std::max(result.secondsPlayed, 0.0))));
  return kept;
}

}  // namespace suite
