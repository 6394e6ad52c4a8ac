/*
 * Lets a good be taken only once, either by a carrier, which runs the producer's handlers, or as
 * money, which starts the cash-in and destroys the object; both ways share one flag, so whichever
 * comes first blocks the other.
 */
#include "game/gameplay/production/collectable_item.h"

#include "engine/core/destroy.h"
#include "engine/core/game_object.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/running_level.h"

namespace game {

ECollectableItemType ItemKindOf(const engine::GameObject* go) {
  const CollectableItem* item = go ? go->GetComponent<CollectableItem>() : nullptr;
  return item ? item->CollectableItemType() : ECollectableItemType::_NULL;
}

void CollectableItem::OnCollected() {
  if (isCollected_) return;
  isCollected_ = true;
  OnCollectorEnter.Invoke();
}

void CollectableItem::OnMoneyCollected() { GetMoney(); }

void CollectableItem::GetMoney() {
  if (isCollected_) return;
  isCollected_ = true;
  if (const RunningLevel* level = RunningLevel::Current())
    if (GoldManager* gold = level->GetGoldManager()) gold->StartDoCash();
  // The bundle goes even when no level or gold manager is there to bank it.
  engine::Destroy(gameObject());
}

}  // namespace game
