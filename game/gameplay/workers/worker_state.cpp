/*
 * Turns the workers found in the scene into a JSON array on the caller's state line. For each one
 * it reads the position, the hand through the collector, the cycle state and the target, and
 * changes nothing on the worker. Keys are printed in the order they are assigned, because
 * ordered_json keeps insertion order.
 */
#include "game/gameplay/workers/worker_state.h"

#include <string>

#include "engine/core/find.h"
#include "engine/core/transform.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/production/collectable_item.h"
#include "game/gameplay/production/producer.h"
#include "game/gameplay/workers/worker.h"

namespace game {

void AppendWorkerState(nlohmann::ordered_json& line) {
  auto workers = engine::FindObjectsOfType<Worker>();
  if (workers.empty()) return;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Worker* w : workers) {
    nlohmann::ordered_json entry;
    entry["name"] = w->gameObject()->name();
    const glm::vec3 p = w->transform()->position();
    entry["position"] = {p.x, p.y, p.z};
    // Made an array explicitly, so an empty hand prints as [] and not null.
    nlohmann::ordered_json carrying = nlohmann::ordered_json::array();
    if (const Collector* c = w->GetCollector())
      for (const auto& good : c->CollectedItemList()) {
        const engine::GameObject* go = good.Get();
        const CollectableItem* item = go ? go->GetComponent<CollectableItem>() : nullptr;
        // Goods that are gone or have no CollectableItem are skipped, so the list can be shorter
        // than the hand.
        if (item) carrying.push_back(std::string(ToString(item->CollectableItemType())));
      }
    entry["carrying"] = std::move(carrying);
    entry["state"] = std::string(ToString(w->State()));
    const Producer* target = w->TargetProducer();
    // A default-constructed JSON value is null, so the key is present even without a target.
    entry["target"] =
        target ? nlohmann::ordered_json(target->gameObject()->name()) : nlohmann::ordered_json();
    list.push_back(std::move(entry));
  }
  line["workers"] = std::move(list);
}

}  // namespace game
