#pragma once
// Watches the hired workers frame by frame: none may stand still (same place, same goods in
// hand) for longer than ten seconds while a job it could do is open: goods waiting at an output
// no other worker holds, for an empty hand; room at an input of the kind it carries that no
// other worker holds, for a full one.
#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <unordered_map>

#include "app/autoplay/broken_rule.h"
#include "app/autoplay/world_facts.h"

namespace app::autoplay {

class WorkerWatch {
 public:
  static constexpr std::uint64_t kLongestStillFrames = 10 * 60;

  // Takes in one frame; the first worker found standing too long is reported. O(workers *
  // machines).
  std::optional<Broken> Check(const WorldFacts& facts);

 private:
  struct Still {
    glm::vec3 at{0.0f};
    int goods = 0;
    std::uint64_t since = 0;  // frame from which it has stood like this
  };
  std::unordered_map<std::uint64_t, Still> still_;
};

// Whether some job is open for worker `c`: what it could fetch or deliver now. O(machines).
bool JobOpenFor(const CarrierFacts& c, const WorldFacts& facts);

}  // namespace app::autoplay
