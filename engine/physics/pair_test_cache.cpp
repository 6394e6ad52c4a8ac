/*
 * Remembers overlap results between steps: Find and Store mark an answer as used, and EndStep
 * sweeps out the unmarked ones.
 */
#include "engine/physics/pair_test_cache.h"

namespace engine {

std::optional<bool> PairTestCache::Find(std::uint32_t x, std::uint32_t y, std::uint64_t vx,
                                        std::uint64_t vy) {
  auto it = answers_.find(Key(x, y));
  // A version mismatch sets no mark, so Store must overwrite the stale answer to renew it.
  if (it == answers_.end() || it->second.vx != vx || it->second.vy != vy) return std::nullopt;
  it->second.asked = true;
  return it->second.overlaps;
}

void PairTestCache::Store(std::uint32_t x, std::uint32_t y, std::uint64_t vx, std::uint64_t vy,
                          bool overlaps) {
  answers_[Key(x, y)] = Answer{vx, vy, overlaps, true};
}

void PairTestCache::EndStep() {
  for (auto it = answers_.begin(); it != answers_.end();) {
    // Stored in step 1 and unasked in step 2, an answer goes at the second EndStep.
    if (!it->second.asked) {
      it = answers_.erase(it);
      continue;
    }
    it->second.asked = false;
    ++it;
  }
}

}  // namespace engine
