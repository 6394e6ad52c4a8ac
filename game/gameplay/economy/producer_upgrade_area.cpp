#include "game/gameplay/economy/producer_upgrade_area.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "game/gameplay/economy/upgrade_area.h"
#include "game/gameplay/production/producer.h"
#include "game/gameplay/game_sounds.h"

namespace game {

void ProducerUpgradeArea::Awake() {
  // The price is known from the moment the area exists: between its machine being switched
  // on and this area's first frame, the rest must not read as 0 (paid).
  if (const Producer* machine = producer.Get()) restGold_ = machine->GoldForUpdate();
  upgradeArea = GetComponent<UpgradeArea>();
  if (UpgradeArea* pair = upgradeArea.Get()) {
    pair->upgradeAction = [self = engine::Ref<ProducerUpgradeArea>(this)] {
      if (ProducerUpgradeArea* area = self.Get()) area->UpgradeProducer();
    };
  }
}

void ProducerUpgradeArea::Start() {
  if (!producer) {
    engine::Debug::LogError(gameObject()->name() + ": 升级区没有设置机器");
    gameObject()->SetActive(false);
    return;
  }
  Arm();
}

void ProducerUpgradeArea::UpgradeProducer() {
  Producer* machine = producer.Get();
  if (!machine) return;
  machine->UpgradeProducer();
  sounds::Play(sounds::kUpgrade);
  engine::Debug::Log("<color=orange>升级机器</color>");
  Arm();
}

void ProducerUpgradeArea::RestoreProgress(std::int32_t level, std::int32_t rest) {
  Producer* machine = producer.Get();
  if (!machine) return;
  while (machine->NowLevel() < level && !machine->IsFullLevel()) machine->UpgradeProducer();
  Arm();
  if (machine->IsFullLevel() || rest < 0) return;  // below 0: nothing was paid there yet
  restGold_ = std::clamp(rest, 0, std::max(machine->GoldForUpdate(), 0));
  RefreshTexts();
}

// Needs a set producer; both callers check for one first.
void ProducerUpgradeArea::Arm() {
  Producer* machine = producer.Get();
  if (machine->IsFullLevel()) {
    machine->HideOrShowUpgradeArea(false);
    // A machine whose upgradeArea names another object still hides this one.
    gameObject()->SetActive(false);
    return;
  }
  // The price must be stored before the refresh, because the pair's label reads it back through
  // RestGoldForUnlock.
  restGold_ = machine->GoldForUpdate();
  RefreshTexts();
}

void ProducerUpgradeArea::RefreshTexts() {
  if (UpgradeArea* pair = upgradeArea.Get()) pair->RefreshText();
  // Levels count from 0 but are shown from 1, so level 0 reads "Lv.1".
  if (engine::Text* label = levelText.Get()) {
    if (const Producer* machine = producer.Get())
      label->text = "Lv." + std::to_string(machine->NowLevel() + 1);
  }
}

}  // namespace game
