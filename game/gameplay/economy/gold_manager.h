#pragma once
// The gold: one whole-number counter, never negative, changed only through NowMoney. Cashed
// money bundles raise it, either at once or when their flying icon lands on the counter.
#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/transform.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/ui/text.h"

namespace game {

class GoldManager : public engine::Component {
 public:
  // Editor-set.
  std::int32_t nowMoney = 0;  // starting gold of a level opened by itself
  std::int32_t cashValue = 10;
  engine::Ref<engine::Text> tMP_Text;
  bool useFlyMoney = false;
  engine::Ref<engine::Transform> startTransform;  // the icon template
  engine::Ref<engine::Transform> midTransform;
  float startMinRandomOffset = 0.0f;
  float startMaxRandomOffset = 0.0f;
  float flyToMidTime = 0.3f;
  engine::Ease flyToMidEase = engine::Ease::OutQuad;
  bool useCustomMidEase = false;
  engine::AnimationCurve animationMidCurve;
  engine::Ref<engine::Transform> endTransfrom;
  float flyToEndTime = 0.5f;
  engine::Ease flyToEndEase = engine::Ease::InQuad;
  bool useCustomEndEase = false;
  engine::AnimationCurve animationCurve;

  // A flying icon reached the counter and its gold (the argument) was added: the moment a
  // landing sound or the counter's pulse belongs to. Not invoked for gold added without a flight.
  engine::Event<std::int32_t> OnCoinLanded;

  // The gold. O(1).
  std::int32_t NowMoney() const { return nowMoney; }
  // Sets the gold; a negative value logs an error and changes nothing. Refreshes the label.
  void SetNowMoney(std::int32_t value);
  // Gold per bundle, the icon template and the second leg's duration. O(1).
  std::int32_t CashValue() const { return cashValue; }
  engine::Transform* StartPosition() const { return startTransform.Get(); }
  float FlyTime() const { return flyToEndTime; }
  // Icons still flying (their gold is not in NowMoney yet).
  int FlyingCount() const { return flying_; }
  // Counts the gold of goods a hired worker delivered to be turned into money (the workers'
  // earning rate is read from it), and the total so far in this level. O(1).
  void NoteWorkerDelivery(std::int32_t gold) { workerDelivered_ += gold; }
  std::int64_t WorkerDeliveredGold() const { return workerDelivered_; }

  // Bundles cashed in this level so far (the goods ledger's last stop for money). O(1).
  std::int64_t CashedCount() const { return cashed_; }

  // Cashes one money bundle: an icon flight, or the gold at once without flying money.
  void StartDoCash();
  // Flies `count` coin icons to the counter for gold that was added already (a payment made
  // at once, such as the earnings while away); each landing sounds as a cashed one and tells
  // OnCoinLanded with 0. Nothing without flying money or an icon template. O(count) flights.
  void FlyCoins(int count);
  // Adds cashValue to the gold.
  void AddBundleMoney();
  // The own label shows "$ " and the gold (nothing in the start-up flow).
  void RefreshText();
  // Switches the own label off.
  void HideText();

  // Shows the starting gold (the start-up flow: takes it from the save, hides the label).
  void Start() override;
  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F& f) {
    f.Field("nowMoney", &GoldManager::nowMoney)
        .Field("cashValue", &GoldManager::cashValue)
        .Field("tMP_Text", &GoldManager::tMP_Text)
        .Field("useFlyMoney", &GoldManager::useFlyMoney)
        .Template("startTransform", &GoldManager::startTransform)
        .Field("midTransform", &GoldManager::midTransform)
        .Field("startMinRandomOffset", &GoldManager::startMinRandomOffset)
        .Field("startMaxRandomOffset", &GoldManager::startMaxRandomOffset)
        .Field("flyToMidTime", &GoldManager::flyToMidTime)
        .Field("flyToMidEase", &GoldManager::flyToMidEase)
        .Field("useCustomMidEase", &GoldManager::useCustomMidEase)
        .Field("animationMidCurve", &GoldManager::animationMidCurve)
        .Field("endTransfrom", &GoldManager::endTransfrom)
        .Field("flyToEndTime", &GoldManager::flyToEndTime)
        .Field("flyToEndEase", &GoldManager::flyToEndEase)
        .Field("useCustomEndEase", &GoldManager::useCustomEndEase)
        .Field("animationCurve", &GoldManager::animationCurve);
  }

 private:
  // One icon flight; it pays cashValue on landing when `pays` is set.
  engine::Routine DoCashFly2(bool pays);
  // True when the level runs in the start-up flow: the gold then lives in the save's bag item
  // GameConsts::Coin, and the counter's own label stays hidden.
  bool StartFlowMode() const;
  // Changes the saved coin item by (value - gold): added when above, reduced otherwise.
  void MirrorIntoSave(std::int32_t value) const;
  // Start-up flow: the coin item's add and reduce events (a debug button, the shop) move the
  // gold too, so the counter and the gold that can be spent agree at every frame.
  void ListenToTheCoinItem();
  void FollowTheCoinItem();

  int flying_ = 0;
  std::int64_t cashed_ = 0;
  std::int64_t workerDelivered_ = 0;
};

}  // namespace game
