#include "game/gameplay/carry/carry_state.h"

#include <string>

#include "engine/core/find.h"
#include "engine/core/transform.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/carry/player_move2.h"
#include "game/gameplay/production/collectable_item.h"

namespace game {

void AppendCarryState(nlohmann::ordered_json& line) {
  const Player* player = engine::FindObjectOfType<Player>();
  if (!player) return;
  nlohmann::ordered_json out;
  const glm::vec3 p = player->transform()->position();
  out["position"] = {p.x, p.y, p.z};
  const PlayerMove2* move =
      player->PlayerMove() ? player->PlayerMove() : player->GetComponent<PlayerMove2>();
  if (move) out["speed"] = move->MoveSpeed();
  const Collector* collector =
      player->GetCollector() ? player->GetCollector() : player->GetComponent<Collector>();
  if (collector) {
    nlohmann::ordered_json carrying = nlohmann::ordered_json::array();
    for (const auto& good : collector->CollectedItemList()) {
      const engine::GameObject* go = good.Get();
      const CollectableItem* item = go ? go->GetComponent<CollectableItem>() : nullptr;
      if (item) carrying.push_back(std::string(ToString(item->CollectableItemType())));
    }
    out["carrying"] = std::move(carrying);
    out["capacity"] = collector->MaxCountInHand();
  }
  line["player"] = std::move(out);
}

}  // namespace game
