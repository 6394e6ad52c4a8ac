#pragma once
// The price and the prize of an unlock area: the full price, the hidden object it switches on
// and the effects it starts when the upgrade area on the same object has been paid in full.
// The area then switches itself off for the rest of the scene.
#include <cstdint>
#include <vector>

#include "engine/core/event.h"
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
  // Raised once when the area is done: at the end of the completion (the prize on, this area
  // off, the effects started), or when a saved level puts it back done. A level's goal listens.
  engine::Event<> onUnlocked;

  // The full price. O(1).
  std::int32_t GoldForUnlock() const { return goldForUnlock; }
  std::int32_t RestGoldForUnlock() const override { return restGoldForUnlock_; }
  void SetRestGoldForUnlock(std::int32_t value) override { restGoldForUnlock_ = value; }
  engine::GameObject* OpensObject() const override { return forUnlockObj.Get(); }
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
  // Activates every effect object in list order. O(effects).
  void PlayParticles();
  // Puts the area back as an earlier run left it: `done` switches the prize on and this area
  // off without the effects (they played back then) and raises onUnlocked; otherwise `rest`
  // (held to 0..the full price) is what is left to pay. O(digits). After the area's Awake.
  void RestoreProgress(std::int32_t rest, bool done);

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
  engine::Ref<UpgradeArea> upgradeArea;
  std::int32_t restGoldForUnlock_ = 0;
  bool unlocked_ = false;
};

}  // namespace game
