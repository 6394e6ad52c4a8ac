#pragma once
// A machine's upgrade area: the upgrade area on the same object drains gold as for an unlock
// area, priced at the machine's next level. Paying it in full raises the machine one level;
// the area then asks the next level's price, or hides itself once the machine is at its last
// level. Its own label shows the machine's level.
#include <cstdint>

#include "engine/ui/text.h"
#include "game/gameplay/economy/priced_area.h"

namespace game {

class Producer;
class UpgradeArea;

class ProducerUpgradeArea : public PricedArea {
 public:
  // Editor-set.
  engine::Ref<Producer> producer;
  engine::Ref<engine::Text> levelText;

  std::int32_t RestGoldForUnlock() const override { return restGold_; }
  void SetRestGoldForUnlock(std::int32_t value) override { restGold_ = value; }
  // The machine upgraded here (null when unset). O(1).
  Producer* GetProducer() const { return producer.Get(); }

  // The completion: one machine level up, then re-armed at the next price or hidden. Not
  // during a physics step's own iteration of this area's colliders (it may deactivate it).
  void UpgradeProducer();
  // Both labels <- the remaining price and the machine's level. O(digits).
  void RefreshTexts();
  // Puts the machine back at a `level` bought in an earlier run (never lowering it) and the
  // area at what was left to pay, `rest` (held to the next price; below 0 the full price); hidden
  // at the last level. Costs the missing levels; after the area's first frame.
  void RestoreProgress(std::int32_t level, std::int32_t rest);

  // Finds the pair and installs the completion.
  void Awake() override;
  // Asks the machine's price; hides the area when the machine is already at its last level.
  void Start() override;
  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F& f) {
    f.Field("producer", &ProducerUpgradeArea::producer)
        .Field("levelText", &ProducerUpgradeArea::levelText);
  }

 private:
  void Arm();

  engine::Ref<UpgradeArea> upgradeArea;
  std::int32_t restGold_ = 0;
};

}  // namespace game
