#pragma once
// The goods ledger of one frame, from the machines' own accounts and where the goods are: every
// part, box and bundle a machine made is somewhere now (on an output stack, in a hand, on an
// input stack, lying on the floor) or was used (taken in by the next machine, given up to make
// room, cashed), and nothing is anywhere that no machine made.
#include <optional>

#include "app/autoplay/broken_rule.h"
#include "app/autoplay/world_facts.h"

namespace app::autoplay {

// One line a kind: made, where the goods are, and what became of the rest.
struct GoodsBalance {
  const char* kind = "";
  long long made = 0, located = 0, used = 0;
  bool Holds() const { return made == located + used; }
};

// The balances of parts, boxes and money bundles in the level being played. O(machines +
// carriers).
std::optional<Broken> CheckLedger(const WorldFacts& facts);

}  // namespace app::autoplay
