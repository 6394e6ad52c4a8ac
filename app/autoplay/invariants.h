#pragma once
// What must hold on every frame of a long run. The first broken rule is reported with the
// frame and the objects involved.
#include <cstddef>
#include <optional>
#include <string>

#include "app/autoplay/broken_rule.h"
#include "app/autoplay/floor_map.h"
#include "app/autoplay/worker_watch.h"
#include "app/autoplay/world_facts.h"

namespace app::autoplay {

class Invariants {
 public:
  // Far above what any level holds (a few hundred objects with its goods); a leak of one
  // object a frame crosses it within six simulated minutes.
  static constexpr std::size_t kMaxObjects = 20000;

  // The floor of the level being played; positions are checked against it. O(1).
  void SetFloor(const Box2& floor) { floor_ = floor; }
  // Checks one frame. O(machines + goods).
  std::optional<Broken> Check(const WorldFacts& facts);
  // Loads the save copies back through the game's own loader and compares their level records
  // with the game's; called after each level pass has written them. O(save size), plus the
  // key derivation on the first call.
  std::optional<Broken> CheckSave(std::uint64_t frame) const;

 private:
  std::optional<Broken> CheckMachines(const WorldFacts& facts) const;
  std::optional<Broken> CheckPositions(const WorldFacts& facts) const;

  long long lastGold_ = 0;
  WorkerWatch workers_;
  std::optional<Box2> floor_;
};

}  // namespace app::autoplay
