// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/child_names.h"

#include <gtest/gtest.h>

namespace suite {
namespace {

// Blanks at the ends of a name are dropped, a run of spaces or tabs inside becomes one space, and
// A to Z turn lower case. Letters outside ASCII keep their case, so the Ü of "Zoë Ünal" stays a
// capital.
TEST(ChildNames, NamesThatDifferInCaseOrSpacesAloneAreOneChild) {
  const struct {
    const char* typed;
    const char* key;
  } cases[] = {
      {"Omar Aziz", "omar aziz"},
      {"OMAR AZIZ", "omar aziz"},
      {"  omar   aziz ", "omar aziz"},
      {"Omar\tAziz", "omar aziz"},
      {"Omar Azis", "omar azis"},
      {"OmarAziz", "omaraziz"},
      {"O'Neil-Li", "o'neil-li"},
      {"Zoë Ünal", "zoë Ünal"},
      {"", ""},
      {"   ", ""},
      {"Anne", "anne"},
  };
  for (const auto& c : cases) EXPECT_EQ(childNameKey(c.typed), c.key) << '"' << c.typed << '"';
}

KeptGame played(const char* first, const char* last, const char* ended) {
  KeptGame game;
  game.game.firstName = first;
  game.game.lastName = last;
  game.ended = ended;
  return game;
}

TEST(ChildNames, AJoinedChildIsNamedAsTheNameLastTypedAndOthersAreLeftUnnamed) {
  std::vector<KeptGame> games = {
      played("Omar", "Azis", "2026-09-01T08:00:00"),  played("omar", "aziz", "2026-09-03T08:00:00"),
      played("Omar ", "Aziz", "2026-09-02T08:00:00"), played("Mia", "Berg", "2026-09-04T08:00:00"),
      played("Ola", "", "2026-09-05T08:00:00"),       played("Ole", "", "2026-09-05T09:00:00"),
  };
  // "omar azis" joined to "omar aziz"; "ola" to "ole", and a ring written by hand ends.
  nameJoinedChildren(games, {{"omar azis", "omar aziz"}, {"ola", "ole"}, {"ole", "ola"}});
  std::vector<std::string> children;
  for (const KeptGame& game : games) children.push_back(game.child);
  // The game ended last names the whole group: of the first three that is 3 September's "omar
  // aziz", though it stands second in the list. Mia is in no pair, so her child stays empty. In
  // the ring, Ole ended an hour after Ola.
  EXPECT_EQ(children, (std::vector<std::string>{"omar aziz", "omar aziz", "omar aziz", "", "Ole", "Ole"}));
}

}  // namespace
}  // namespace suite
