/*
 * Drives the saved level record through a small state machine. Loading a level either starts a
 * fresh record and goes live at once, or steps through unlock areas and purchases in successive
 * updates before going live. Only in the live phase are purchases copied into the record, the
 * workers' rate measured and time away credited, so a half-restored scene can't overwrite good
 * data. The rate lives in two doubles here and is rounded into the record for saves and for the
 * away calculation.
 */
#include "game/flow/level_progress_keeper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/time.h"
#include "engine/system/wall_clock.h"
#include "game/flow/away_earnings.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_progress.h"
#include "game/framework/debugger.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/game_sounds.h"
#include "game/gameplay/workers/worker_manager.h"
#include "game/save/game_saver.h"
#include "game/services/analytics_sdk_manager.h"

namespace game {
namespace {

std::int64_t NowMillis() {
  return engine::WallClock::UtcMicros() / 1000;
}

bool HasWorkers() {
  const GameManager* gm = GameManager::Instance();
  const WorkerManager* workers = gm ? gm->GetWorkerManager() : nullptr;
  return workers && workers->WorkerCount() > 0;
}

// Coin icons flown to the counter when the earning while away is collected.
constexpr int kCoinsFlownOnCollect = 8;

ObjLevelProgress& Progress() {
  return GameSaver::Instance().Record().levelProgress;
}

// Clamps before the cast, since converting a double outside the 32-bit range is undefined;
// negative values become 0.
std::int32_t Rounded(double value) {
  return static_cast<std::int32_t>(
      std::clamp(std::round(value), 0.0, double(std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

void LevelProgressKeeper::Awake() {
  PersistentSingleton::Awake();
  // The callback holds a Ref instead of a raw pointer and checks it at each save, so it does
  // nothing once the keeper is gone.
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
  ObjLevelProgress& progress = Progress();
  const GoldManager* gold = GameManager::CurrentGold();
  // Measuring starts from the counter's present total, so gold delivered earlier doesn't enter the
  // rate as one large jump.
  deliveredSeen_ = gold ? gold->WorkerDeliveredGold() : 0;
  if (progress.levelID != id) {
    // A save of another level, or of a build that kept no purchases: this level starts fresh.
    progress.StartFresh(id);
    rateGold_ = rateMillis_ = 0.0;
    phase_ = Phase::Live;
    return;
  }
  // The measured rate carries on from the saved one, so time away can be credited before any new
  // play has been measured.
  rateGold_ = progress.workerGold;
  rateMillis_ = progress.workerMillis;
  phase_ = Phase::UnlockAreas;
}

void LevelProgressKeeper::OnLevelLeaving() {
  // A level left in the middle of its restore is not captured: the record still holds the full
  // purchases, the scene only part of them.
  if (phase_ == Phase::Live) CaptureInto(GameSaver::Instance().Record());
  phase_ = Phase::Idle;
}

void LevelProgressKeeper::Update() {
  if (phase_ == Phase::Live) {
    MeasureWorkers();
    return;
  }
  if (phase_ != Phase::UnlockAreas && phase_ != Phase::Purchases) return;
  const ObjLevelProgress& progress = Progress();
  if (phase_ == Phase::UnlockAreas) {
    RestoreUnlockAreas(progress);
    // Returning here leaves a frame between the two steps, in which machines that were just
    // switched on run their Start.
    phase_ = Phase::Purchases;
    return;
  }
  RestorePurchases(progress);
  phase_ = Phase::Live;
  BV::Debugger::Log("[Brenvo] level {0} put back as it was saved", levelID_);
  CreditAway();
}

void LevelProgressKeeper::OnApplicationPause(bool paused) {
  if (!paused && phase_ == Phase::Live) CreditAway();
}

void LevelProgressKeeper::CreditAway() {
  ObjLevelProgress& progress = Progress();
  // The record's rate is refreshed first because CreditTimeAway is handed the record, not the
  // running doubles.
  progress.workerGold = Rounded(rateGold_);
  progress.workerMillis = Rounded(rateMillis_);
  const std::int32_t gold =
      CreditTimeAway(progress, NowMillis(), HasWorkers(), AwayRules::FromTables());
  if (gold > 0)
    BV::Debugger::Log("[Brenvo] earned {0} gold while away ({1} s waiting)", gold,
                      progress.awaySeconds);
}

void LevelProgressKeeper::MeasureWorkers() {
  const GoldManager* gold = GameManager::CurrentGold();
  if (!gold) return;
  const std::int64_t delivered = gold->WorkerDeliveredGold();
  const std::int64_t fresh = delivered - deliveredSeen_;
  // Moved forward even when there are no workers, so deliveries from such a time aren't counted
  // later against worker time that never ran.
  deliveredSeen_ = delivered;
  if (!HasWorkers()) return;
  rateGold_ += static_cast<double>(std::max<std::int64_t>(fresh, 0));
  rateMillis_ += 1000.0 * engine::Time::deltaTime();
  const auto window = static_cast<double>(kWorkerRateWindowMillis);
  // Gold and time shrink by the same factor, which keeps the rate itself unchanged. With 100 gold
  // over 1.25 windows, the factor is 0.8: 80 gold over one window.
  if (rateMillis_ > window) {
    // Older play fades out at the same pace as new play comes in.
    rateGold_ *= window / rateMillis_;
    rateMillis_ = window;
  }
}

void LevelProgressKeeper::CaptureInto(ObjPlayer& record) const {
  if (phase_ != Phase::Live) return;
  ObjLevelProgress& progress = record.levelProgress;
  progress.levelID = levelID_;
  CaptureLevelProgress(progress);
  progress.workerGold = Rounded(rateGold_);
  progress.workerMillis = Rounded(rateMillis_);
  // Milliseconds since the clock's epoch, written as decimal text.
  progress.savedAt = std::to_string(NowMillis());
}

std::int32_t LevelProgressKeeper::AwaySeconds() const {
  return Progress().awaySeconds;
}

std::int32_t LevelProgressKeeper::AwayGold() const {
  return Progress().awayGold;
}

std::int32_t LevelProgressKeeper::CollectAway() {
  ObjLevelProgress& progress = Progress();
  GoldManager* counter = GameManager::CurrentGold();
  const std::int32_t gold = progress.awayGold;
  // Nothing is paid while a restore is under way or without a counter; the waiting gold stays in
  // the record for a later call.
  if (phase_ != Phase::Live || gold <= 0 || !counter) return 0;
  const std::int32_t seconds = progress.awaySeconds;
  // Room left before the counter would overflow. At 2147483000 it is 647, so an earning of 1000
  // raises the counter by 647, to its maximum.
  const std::int32_t room = std::numeric_limits<std::int32_t>::max() - counter->NowMoney();
  counter->SetNowMoney(counter->NowMoney() + std::min(gold, room));
  progress.awayGold = 0;
  progress.awaySeconds = 0;
  BV::Debugger::Log("[Brenvo] collected {0} gold earned while away", gold);
  if (AnalyticsSDKManager* analytics = AnalyticsSDKManager::Instance())
    analytics->CustomEvent("offline_earning",
                           std::vector<CustomEventArgs>{{"seconds", std::int64_t{seconds}},
                                                        {"gold", std::int64_t{gold}}});
  // The payment and the cleared earning reach the disk together, so no later start pays again.
  GameSaver::Instance().Save();
  sounds::PlayWithPulse(sounds::kCash);
  counter->FlyCoins(kCoinsFlownOnCollect);
  OnAwayCollected.Invoke(gold);
  return gold;
}

}  // namespace game
