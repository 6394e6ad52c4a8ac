#include "game/gameplay/economy/economy_state.h"

#include "engine/core/find.h"
#include "engine/core/transform.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/production/collectable_item.h"

namespace game {

void AppendEconomyState(nlohmann::ordered_json& line) {
  if (const GoldManager* gold = engine::FindObjectOfType<GoldManager>())
    line["gold"] = gold->NowMoney();
  nlohmann::ordered_json money = nlohmann::ordered_json::array();
  for (const CollectableItem* item : engine::FindObjectsOfType<CollectableItem>()) {
    if (item->CollectableItemType() != ECollectableItemType::Money || item->IsCollected()) continue;
    const glm::vec3 p = item->transform()->position();
    money.push_back({p.x, p.y, p.z});
  }
  line["money"] = std::move(money);
}

}  // namespace game
