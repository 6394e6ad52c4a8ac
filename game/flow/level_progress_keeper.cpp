#include "game/flow/level_progress_keeper.h"

#include "game/flow/level_progress.h"
#include "game/framework/debugger.h"
#include "game/save/game_saver.h"

namespace game {

void LevelProgressKeeper::Awake() {
  PersistentSingleton::Awake();
  GameSaver::Instance().SetBeforeSave(
      [self = engine::Ref<LevelProgressKeeper>(this)](ObjPlayer& record) {
        if (const LevelProgressKeeper* keeper = self.Get()) keeper->CaptureInto(record);
      });
}

void LevelProgressKeeper::OnDestroy() {
  GameSaver::Instance().SetBeforeSave(nullptr);
  PersistentSingleton::OnDestroy();
}

void LevelProgressKeeper::OnLevelLoaded(std::int32_t id) {
  levelID_ = id;
  ObjLevelProgress& progress = GameSaver::Instance().Record().levelProgress;
  if (progress.levelID != id) {
    // A save of another level, or of a build that kept no purchases: this level starts fresh.
    progress.StartFresh(id);
    phase_ = Phase::Live;
    return;
  }
  phase_ = Phase::UnlockAreas;
}

void LevelProgressKeeper::OnLevelLeaving() {
  if (phase_ == Phase::Live) CaptureInto(GameSaver::Instance().Record());
  phase_ = Phase::Idle;
}

void LevelProgressKeeper::Update() {
  if (phase_ != Phase::UnlockAreas && phase_ != Phase::Purchases) return;
  const ObjLevelProgress& progress = GameSaver::Instance().Record().levelProgress;
  if (phase_ == Phase::UnlockAreas) {
    RestoreUnlockAreas(progress);
    phase_ = Phase::Purchases;
    return;
  }
  RestorePurchases(progress);
  phase_ = Phase::Live;
  BV::Debugger::Log("[Brenvo] level {0} put back as it was saved", levelID_);
}

void LevelProgressKeeper::CaptureInto(ObjPlayer& record) const {
  if (phase_ != Phase::Live) return;
  record.levelProgress.levelID = levelID_;
  CaptureLevelProgress(record.levelProgress);
}

}  // namespace game
