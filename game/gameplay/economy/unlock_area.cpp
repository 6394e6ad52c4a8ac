/*
 * Keeps the remaining price of an unlock area and hands over the prize once it is paid. The
 * upgrade area on the same object lowers that price and calls the action installed in Awake when
 * it reaches 0, which leads to UnlockObj. RestoreProgress reaches the same end state from saved
 * values.
 */
#include "game/gameplay/economy/unlock_area.h"

#include <algorithm>

#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/economy/upgrade_area.h"
#include "game/gameplay/game_sounds.h"
#include "game/gameplay/running_level.h"

namespace game {

std::int32_t UnlockArea::NowMoney() const {
  const RunningLevel* level = RunningLevel::Current();
  const GoldManager* gold = level ? level->GetGoldManager() : nullptr;
  return gold ? gold->NowMoney() : 0;
}

void UnlockArea::SetNowMoney(std::int32_t value) {
  const RunningLevel* level = RunningLevel::Current();
  if (GoldManager* gold = level ? level->GetGoldManager() : nullptr) gold->SetNowMoney(value);
}

void UnlockArea::Awake() {
  upgradeArea = GetComponent<UpgradeArea>();
  // Set in Awake because a rest of 0 means paid.
  restGoldForUnlock_ = goldForUnlock;
  if (UpgradeArea* pair = upgradeArea.Get()) {
    // Holds a Ref instead of a bare this, so a call after the area is gone does nothing.
    pair->upgradeAction = [self = engine::Ref<UnlockArea>(this)] {
      if (UnlockArea* area = self.Get()) area->UnlockObj();
    };
  }
}

void UnlockArea::Start() {
  RefreshUnlockText();
}

void UnlockArea::RefreshUnlockText() {
  if (UpgradeArea* pair = upgradeArea.Get()) pair->RefreshText();
}

void UnlockArea::UnlockObj() {
  // Set first, so onUnlocked listeners already see IsUnlocked as true.
  unlocked_ = true;
  if (engine::GameObject* prize = forUnlockObj.Get()) prize->SetActive(true);
  gameObject()->SetActive(false);
  PlayParticles();
  sounds::PlayWithPulse(sounds::kUnlock);
  onUnlocked.Invoke();
}

void UnlockArea::RestoreProgress(std::int32_t rest, bool done) {
  if (done) {
    unlocked_ = true;
    restGoldForUnlock_ = 0;
    if (engine::GameObject* prize = forUnlockObj.Get()) prize->SetActive(true);
    gameObject()->SetActive(false);
    onUnlocked.Invoke();
    return;
  }
  // With a full price of 100, a rest of 130 becomes 100 and -5 becomes 0. The inner max keeps the
  // upper bound from falling below 0, which std::clamp requires.
  restGoldForUnlock_ = std::clamp(rest, 0, std::max(goldForUnlock, 0));
  RefreshUnlockText();
}

void UnlockArea::PlayParticles() {
  for (const auto& effect : particleObjList)
    if (engine::GameObject* go = effect.Get()) go->SetActive(true);
}

}  // namespace game
