#pragma once
// The answers of the last step's overlap tests between two entries of the physics world, kept
// while neither shape changes: a pair whose colliders stood still since is not tested again
// (a player waiting at a stack, the stack's goods and the areas around it). An answer is named
// by the two entry slots and holds for the two shape versions it was found at; the world gives
// a shape a new version whenever it changes or its slot changes hands.
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace engine {

class PairTestCache {
 public:
  // The kept answer for slots (x, y) at shape versions (vx, vy), or none. O(1).
  std::optional<bool> Find(std::uint32_t x, std::uint32_t y, std::uint64_t vx, std::uint64_t vy);
  // Keeps the answer for slots (x, y) at shape versions (vx, vy). O(1).
  void Store(std::uint32_t x, std::uint32_t y, std::uint64_t vx, std::uint64_t vy, bool overlaps);
  // Ends a step: answers not asked for during it are dropped, so pairs that fell apart cost
  // nothing later. O(answers kept).
  void EndStep();
  // Forgets every answer. O(answers kept).
  void Clear() { answers_.clear(); }
  std::size_t Size() const { return answers_.size(); }

 private:
  struct Answer {
    std::uint64_t vx = 0, vy = 0;
    bool overlaps = false;
    bool asked = false;  // asked for or stored during the current step
  };
  static std::uint64_t Key(std::uint32_t x, std::uint32_t y) {
    return (std::uint64_t(x) << 32) | y;
  }
  std::unordered_map<std::uint64_t, Answer> answers_;
};

}  // namespace engine
