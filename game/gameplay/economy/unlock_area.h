#pragma once
// The price and the prize of an unlock area: the full price, the hidden object it switches on
// and the effects it starts when the upgrade area on the same object has been paid in full.
// The area then switches itself off for the rest of the scene.
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "game/gameplay/economy/priced_area.h"

namespace game {

class UpgradeArea;

class UnlockArea : public PricedArea {
 public:
  // Editor-set.
  engine::Ref<engine::GameObject> forUnlockObj;
  std::int32_t goldForUnlock = 100;
  std::vector<engine::Ref<engine::GameObject>> particleObjList;

  // The full price. O(1).
  std::int32_t GoldForUnlock() const { return goldForUnlock; }
  std::int32_t RestGoldForUnlock() const override { return restGoldForUnlock_; }
  void SetRestGoldForUnlock(std::int32_t value) override { restGoldForUnlock_ = value; }
  // The gold of the level (0 without a gold manager); the setter goes through the counter. O(1).
  std::int32_t NowMoney() const;
  void SetNowMoney(std::int32_t value);
  // True once the area has been paid and switched its object on. O(1).
  bool IsUnlocked() const { return unlocked_; }

  // The pair's label <- the remaining price. O(digits).
  void RefreshUnlockText();
  // The completion: the hidden object on, this area off, then the effects. Not during a
  // physics step's own iteration of this area's colliders (it deactivates the object).
  void UnlockObj();
  // The state after a paid unlock without its effects (a level reloaded in place): the hidden
  // object on, this area off. Same restriction as UnlockObj.
  void RestoreUnlocked();
  // Activates every effect object in list order. O(effects).
  void PlayParticles();

  // Finds the pair, starts at the full price and installs the completion.
  void Awake() override;
  // Shows the full price.
  void Start() override;
  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F& f) {
    f.Field("forUnlockObj", &UnlockArea::forUnlockObj)
        .Field("goldForUnlock", &UnlockArea::goldForUnlock)
        .Field("particleObjList", &UnlockArea::particleObjList);
  }

 private:
  // The hidden object on, this area off, counted as unlocked.
  void SwitchOn();

  engine::Ref<UpgradeArea> upgradeArea;
  std::int32_t restGoldForUnlock_ = 0;
  bool unlocked_ = false;
};

}  // namespace game
