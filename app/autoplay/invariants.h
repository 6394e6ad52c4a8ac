#pragma once
// What must hold on every frame of a long run. The first broken rule is reported with the
// frame and the objects involved.
#include <cstddef>
#include <optional>
#include <string>

#include "app/autoplay/world_view.h"

namespace app::autoplay {

struct Broken {
  std::uint64_t frame = 0;
  std::string invariant;  // "gold", "counters", "objects", "position"
  std::string objects;    // the names and values involved
};

class Invariants {
 public:
  // Checks one frame's view; `liveObjects`: how many engine objects exist. O(world).
  std::optional<Broken> Check(const WorldView& world, std::size_t liveObjects);

 private:
  std::optional<Broken> CheckPositions(const WorldView& world) const;

  long long lastGold_ = 0;
};

}  // namespace app::autoplay
