#include "game/gameplay/economy/economy_state.h"

#include "engine/core/find.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/gameplay/production/collectable_item.h"
#include "game/gameplay/production/money_rotate.h"

namespace game {
namespace {

// A bundle a truck has thrown flies as a dynamic body until it lands (the landing lays it flat
// and takes its body away); a pick-up that catches it makes it kinematic. Only a bundle still
// falling is left out: it is neither lying on the floor nor being pulled.
bool InTheAir(const CollectableItem& bundle) {
  const engine::Rigidbody* body = bundle.GetComponent<engine::Rigidbody>();
  if (!body || !body->isActiveAndEnabled() || body->isKinematic) return false;
  const MoneyRotate* landing = bundle.GetComponent<MoneyRotate>();
  return !(landing && landing->hasCollidedWithGround);
}

}  // namespace

void AppendEconomyState(nlohmann::ordered_json& line) {
  if (const GoldManager* gold = engine::FindObjectOfType<GoldManager>()) {
    line["gold"] = gold->NowMoney();
    line["cashed"] = gold->CashedCount();
  }
  nlohmann::ordered_json money = nlohmann::ordered_json::array();
  for (const CollectableItem* item : engine::FindObjectsOfType<CollectableItem>()) {
    if (item->CollectableItemType() != ECollectableItemType::Money || item->IsCollected() ||
        InTheAir(*item))
      continue;
    const glm::vec3 p = item->transform()->position();
    money.push_back({p.x, p.y, p.z});
  }
  line["money"] = std::move(money);
}

}  // namespace game
