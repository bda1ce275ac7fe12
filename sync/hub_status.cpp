// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/hub_status.h"

#include "record/kept_game.h"
#include "record/record_file.h"
#include "sync/outbox.h"

namespace suite {

Outcome<std::string> hubStatusText(const std::string& recordFile) {
  // Two layers to tell apart: a failed Outcome is an outbox that could not be read, while an empty
  // optional inside a good one means no class was joined.
  const Outcome<std::optional<Outbox>> outbox = readOutbox(recordFile);
  if (!outbox) return Failure{outbox.problem()};
  if (!*outbox) {
    // With no class there is no waiting list, so every game in the record is counted as waiting.
    const Outcome<std::vector<KeptGame>> games = readRecord(recordFile);
    if (!games) return Failure{"cannot read the record " + recordFile + ": " + games.problem()};
    return "hub: none (this computer has joined no class; join one with --hub URL --join CODE)\n"
           "last sync: never\n"
           "waiting: " +
           std::to_string(games->size()) + "\n";
  }
  const Membership& m = (*outbox)->membership;
  std::string text = "hub: " + m.hubUrl + "\n";
  text += "class: " + m.className + " (" + std::to_string(m.classId) + ")\n";
  text += "last sync: " + (m.lastSync ? localDateTime(*m.lastSync) : std::string("never")) + "\n";
  text += "waiting: " + std::to_string((*outbox)->waiting.size()) + "\n";
  // A text in forgotten takes the place of the membership's own problem; at most one problem line
  // is printed.
  const std::string& problem = (*outbox)->forgotten.empty() ? m.problem : (*outbox)->forgotten;
  if (!problem.empty()) text += "problem: " + problem + "\n";
  return text;
}

}  // namespace suite
