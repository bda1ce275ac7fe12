// One game's result as the shell hands it to the platform after the report,
// for the adult's record: who played, what, and how it went.
#pragma once

#include <optional>
#include <string>

namespace suite {

struct GameResult {
  std::string firstName;  // as typed
  std::string lastName;
  std::string lesson;  // PIVOLEN, PIVOSTA, TAMBEL or TAMSIK
  int option = 0;      // 1-4
  std::string optionName;
  // The problem size, where the lesson asks it.
  std::optional<int> digits;
  std::optional<int> numbers;
  int asked = 0;  // the problems asked for
  int tried = 0;
  int right = 0;
  int percent = 0;  // of the tries that were right, whole, as the report shows it
  bool leftByEsc = false;
  // From the title screen to the report, on the suite's clock; the platform
  // knows the date, so it turns this into the times the game began and ended.
  double secondsPlayed = 0;
};

}  // namespace suite
