#pragma once
// Keeps the save's record of the current level's purchases in step with the level scene: when
// a level has loaded in the start-up flow, puts back what was bought there in an earlier run
// (or starts the record fresh for a level it does not belong to), and copies the purchases
// into the record before every save and when the level scene goes.
//
// It also runs the earnings while away (away_earnings.h): it measures the hired workers'
// running rate during play, credits the time since the last save when a level is put back and
// when the game resumes from a pause, and pays the waiting gold when the player collects it.
#include <cstdint>

#include "engine/core/event.h"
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

  // The earning while away that waits to be collected: seconds counted and gold (0 when
  // none). O(1); loads the save on first use.
  std::int32_t AwaySeconds() const;
  std::int32_t AwayGold() const;
  // Whether the welcome-back panel is to show: a live level with gold waiting. O(1).
  bool AwayShown() const { return IsLive() && AwayGold() > 0; }
  // Pays the waiting gold into the level's counter once (at once, then coin icons fly to the
  // counter), reports it to analytics, saves, and tells OnAwayCollected; returns the gold paid (0
  // when nothing waits or no level is live). Main thread.
  std::int32_t CollectAway();
  // Told the gold of each collection (for a sound or an effect of the payment).
  engine::Event<std::int32_t> OnAwayCollected;

  // Installs the copy that runs before every save.
  void Awake() override;
  // Runs the steps of putting a level back, then measures the workers' rate.
  void Update() override;
  // Back from the background: the time since the pause's save counts as time away.
  void OnApplicationPause(bool paused) override;
  // Removes the copy before every save.
  void OnDestroy() override;

  template <class F>
  static void Describe(F&) {}

 private:
  enum class Phase { Idle, UnlockAreas, Purchases, Live };
  // Copies the loaded level's purchases into `record` while live. O(objects).
  void CaptureInto(ObjPlayer& record) const;
  // Counts the time since the last save as time away. O(1).
  void CreditAway();
  // One frame of the workers' running rate. O(1).
  void MeasureWorkers();

  Phase phase_ = Phase::Idle;
  std::int32_t levelID_ = 0;
  // The running rate while live, kept unrounded (the record holds it in whole numbers).
  double rateGold_ = 0.0;
  double rateMillis_ = 0.0;
  std::int64_t deliveredSeen_ = 0;  // the gold counter's worker total already measured
};

}  // namespace game
