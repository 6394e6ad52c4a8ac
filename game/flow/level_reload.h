#pragma once
// A level reloaded in place while it runs (a designer changed its data): the running level
// scene is swapped for a fresh read of its file, and what the player has is carried over: where
// the player stands and faces, the goods in hand, the gold, the capacity and speed levels, the
// machines' levels and what was paid into unlock areas (a paid-up area stays unlocked). What
// no longer exists in the new scene (an area or machine renamed away) is dropped; levels above
// a shortened table end at its last row. Hired workers are not carried over: they start again.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/gameplay/production/item_types.h"

namespace game {

// What a reload keeps of the running level.
struct LevelKeep {
  bool hasPlayer = false;
  glm::vec3 playerPosition{0.0f};
  glm::quat playerRotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<ECollectableItemType> carried;  // bottom first
  std::int32_t gold = 0;                      // with the gold of icons still flying
  std::int32_t speedLevel = 0;
  std::int32_t capacityLevel = 0;
  std::vector<std::pair<std::string, std::int32_t>> paidIntoUnlocks;  // area name, gold paid
  std::vector<std::string> unlocked;                                  // area names
  std::vector<std::pair<std::string, std::int32_t>> machineLevels;    // machine name, level
};

// Reads what a reload keeps from the running level (GameManager::Instance's scene); an empty
// keep when no level runs. O(level objects).
LevelKeep KeepRunningLevel();

// Replaces the running level scene with a fresh read of its scene file and restores `keep`
// over its first two frames. Returns "" or the one-line error (a bad scene file, no level
// running); on an error the running level stays as it was. Between frames only.
std::string ReloadLevelInPlace();

// Puts a LevelKeep back into a freshly loaded level. It lives on an object of its own in the
// new scene: in its first frame the unlocks, gold, the player's levels and the goods in hand
// (machines switched on by unlocks start that frame), in the next the machines' levels; then
// it removes itself.
class LevelRestorer : public engine::Component {
 public:
  LevelKeep keep;

  void Start() override;
  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F&) {}

 private:
  engine::Routine Restore();
  void RestoreUnlocks() const;
  void RestorePlayer() const;
  void RestoreMachines() const;
  void RestoreCarried() const;
};

}  // namespace game
