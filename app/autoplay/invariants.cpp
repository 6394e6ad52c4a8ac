#include "app/autoplay/invariants.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app::autoplay {
namespace {

// The floor is taken as the box around every area of the level plus this margin: the player
// and the workers walk between the areas and never far past them.
constexpr float kFloorMargin = 15.0f;
// Far above what any level holds (a few hundred objects with its goods); a leak of one object
// a frame crosses it within a simulated hour.
constexpr std::size_t kMaxObjects = 50000;

bool Finite(glm::vec3 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

std::string Describe(const std::string& name, glm::vec3 p) {
  return name + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
         std::to_string(p.z) + ")";
}

}  // namespace

std::optional<Broken> Invariants::Check(const WorldView& w, std::size_t liveObjects) {
  if (w.gold < 0 || w.gold > std::numeric_limits<std::int32_t>::max())
    return Broken{w.frame, "gold",
                  "gold " + std::to_string(w.gold) + " (was " + std::to_string(lastGold_) + ")"};
  // A wrap shows as a fall from near the top of the counter.
  if (lastGold_ > std::numeric_limits<std::int32_t>::max() / 2 && w.gold < lastGold_ / 4)
    return Broken{w.frame, "gold",
                  "gold fell from " + std::to_string(lastGold_) + " to " + std::to_string(w.gold)};
  lastGold_ = w.gold;
  for (const auto& m : w.machines) {
    const bool inputBad = m.input < 0 || (m.maxInput > 0 && m.input > m.maxInput);
    const bool outputBad = m.output < 0 || (m.maxOutput > 0 && m.output > m.maxOutput);
    if (inputBad || outputBad)
      return Broken{w.frame, "counters",
                    m.name + " input " + std::to_string(m.input) + "/" +
                        std::to_string(m.maxInput) + " output " + std::to_string(m.output) + "/" +
                        std::to_string(m.maxOutput)};
  }
  if (static_cast<int>(w.carrying.size()) > std::max(w.capacity, 0))
    return Broken{w.frame, "carrying",
                  "player carries " + std::to_string(w.carrying.size()) + " of " +
                      std::to_string(w.capacity)};
  if (liveObjects > kMaxObjects)
    return Broken{w.frame, "objects", std::to_string(liveObjects) + " live objects"};
  return CheckPositions(w);
}

std::optional<Broken> Invariants::CheckPositions(const WorldView& w) const {
  if (!w.hasPlayer) return std::nullopt;
  float minX = std::numeric_limits<float>::max(), maxX = -minX, minZ = minX, maxZ = -minX;
  auto grow = [&](glm::vec3 p) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
  };
  for (const auto& m : w.machines) {
    if (m.inputArea) grow(*m.inputArea);
    if (m.outputArea) grow(*m.outputArea);
  }
  for (const auto& a : w.unlocks) grow(a.position);
  for (const auto& s : w.stations) grow(s.position);
  auto outside = [&](glm::vec3 p) {
    if (!Finite(p)) return true;
    if (minX > maxX) return false;  // nothing to measure the floor by
    return p.x < minX - kFloorMargin || p.x > maxX + kFloorMargin || p.z < minZ - kFloorMargin ||
           p.z > maxZ + kFloorMargin;
  };
  if (outside(w.player)) return Broken{w.frame, "position", Describe("player", w.player)};
  for (std::size_t i = 0; i < w.workers.size(); ++i)
    if (outside(w.workers[i]))
      return Broken{w.frame, "position", Describe("worker " + std::to_string(i + 1), w.workers[i])};
  for (const auto& m : w.money)
    if (outside(m)) return Broken{w.frame, "position", Describe("money bundle", m)};
  return std::nullopt;
}

}  // namespace app::autoplay
