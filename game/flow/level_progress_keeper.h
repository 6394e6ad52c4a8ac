#pragma once
// Keeps the save's record of the current level's purchases in step with the level scene: when
// a level has loaded in the start-up flow, puts back what was bought there in an earlier run
// (or starts the record fresh for a level it does not belong to), and copies the purchases
// into the record before every save and when the level scene goes.
#include <cstdint>

#include "game/framework/persistent_singleton.h"

namespace game {

class ObjPlayer;

class LevelProgressKeeper : public BV::PersistentSingleton<LevelProgressKeeper> {
 public:
  static constexpr const char* kTypeName = "LevelProgressKeeper";

  // The level `id` has finished loading: its purchases are put back over the next two
  // frames (see level_progress.h), or the record starts fresh when it is another level's.
  // Main thread; after the scene change finished.
  void OnLevelLoaded(std::int32_t id);
  // The level scene is about to be unloaded: its purchases are copied into the record, and
  // nothing more is copied until the next level has been put back. O(objects).
  void OnLevelLeaving();
  // True once the loaded level has been put back; from then on its purchases are saved. O(1).
  bool IsLive() const { return phase_ == Phase::Live; }
  // The level the keeper works on (0 before the first load). O(1).
  std::int32_t LevelID() const { return levelID_; }

  // Installs the copy that runs before every save.
  void Awake() override;
  // Runs the steps of putting a level back.
  void Update() override;
  // Removes the copy before every save.
  void OnDestroy() override;

  template <class F>
  static void Describe(F&) {}

 private:
  enum class Phase { Idle, UnlockAreas, Purchases, Live };
  // Copies the loaded level's purchases into `record` while live. O(objects).
  void CaptureInto(ObjPlayer& record) const;

  Phase phase_ = Phase::Idle;
  std::int32_t levelID_ = 0;
};

}  // namespace game
