#pragma once
// A level reloaded in place while it runs (a designer changed its data): the running level
// scene is swapped for a fresh read of its file, and what the player has is carried over: where
// the player stands and faces, the goods in hand, the gold, and the purchases as the save keeps
// them (game/flow/level_progress.h: unlock areas, machine levels, the stations' tracks with the
// hired workers). What was paid into an open unlock area stays paid: against a new price the
// rest is the new price less what was paid, and an area paid up by it unlocks. What no longer
// exists in the new scene (an area or machine renamed away) is dropped; levels above a
// shortened table end at its last row. Money lying on the floor is not carried over.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/gameplay/production/item_types.h"
#include "game/save/obj_level_progress.h"

namespace game {

// What a reload keeps of the running level.
struct LevelKeep {
  bool hasPlayer = false;
  glm::vec3 playerPosition{0.0f};
  glm::quat playerRotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<ECollectableItemType> carried;  // bottom first
  std::int32_t gold = 0;                      // with the gold of icons still flying
  ObjLevelProgress purchases;
  std::vector<std::pair<std::string, std::int32_t>> paidIntoUnlocks;  // open area's path, gold paid
};

// Reads what a reload keeps from the running level (GameManager::Instance's scene); an empty
// keep when no level runs. O(level objects).
LevelKeep KeepRunningLevel();

// Replaces the running level scene with a fresh read of its scene file and restores `keep`
// over its first two frames. Returns "" or the one-line error (a bad scene file, no level
// running); on an error the running level stays as it was. Between frames only.
std::string ReloadLevelInPlace();

// Puts a LevelKeep back into a freshly loaded level. It lives on an object of its own in the
// new scene: in its first frame the unlock areas, the gold and the goods in hand (machines
// switched on by unlocks start that frame), in the next the machines' levels and the stations'
// tracks; then it removes itself.
class LevelRestorer : public engine::Component {
 public:
  LevelKeep keep;

  void Start() override;
  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F&) {}

 private:
  engine::Routine Restore();
  // What was paid into open unlock areas, against their prices in the new scene.
  void RepriceOpenUnlocks();
  void RestoreCarried() const;
};

}  // namespace game
