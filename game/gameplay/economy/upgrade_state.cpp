/*
 * Gathers the places where gold can be spent into one JSON object. Three helpers follow the same
 * path: find the components of one type in the scene, build an array with one object per
 * component, and store it under its own key. They share nothing but the line passed in and read
 * the components through const pointers. The ordered JSON type keeps insertion order, so the keys
 * come out in the order of the calls, and each entry's fields in the order written.
 */
#include "game/gameplay/economy/upgrade_state.h"

#include "engine/core/find.h"
#include "engine/core/transform.h"
#include "game/gameplay/economy/producer_upgrade_area.h"
#include "game/gameplay/economy/unlock_area.h"
#include "game/gameplay/economy/upgrade_station.h"
#include "game/gameplay/production/producer.h"

namespace game {
namespace {
nlohmann::ordered_json Position(const engine::Transform* t) {
  const glm::vec3 p = t->position();
  return nlohmann::ordered_json::array({p.x, p.y, p.z});
}

// Completed unlock areas switch themselves off, so the inactive ones are asked for too.
void AppendUnlockAreas(nlohmann::ordered_json& line) {
  auto areas = engine::FindObjectsOfType<UnlockArea>(true);
  if (areas.empty()) return;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const UnlockArea* area : areas) {
    // The nested braces make one JSON object, because each inner pair starts with a string.
    list.push_back({{"name", area->gameObject()->name()},
                    {"position", Position(area->transform())},
                    {"price", area->GoldForUnlock()},
                    {"rest", area->RestGoldForUnlock()},
                    {"done", area->IsUnlocked()}});
  }
  line["unlockAreas"] = std::move(list);
}

// Areas of machines still hidden behind an unlock area are left out until the machine shows.
void AppendUpgradeAreas(nlohmann::ordered_json& line) {
  auto areas = engine::FindObjectsOfType<ProducerUpgradeArea>(true);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const ProducerUpgradeArea* area : areas) {
    const Producer* machine = area->GetProducer();
    // An area without a producer is skipped too, which also guards the dereferences below.
    if (!machine || !machine->gameObject()->activeInHierarchy()) continue;
    list.push_back({{"name", area->gameObject()->name()},
                    {"machine", machine->gameObject()->name()},
                    {"position", Position(area->transform())},
                    {"price", machine->IsFullLevel() ? 0 : machine->GoldForUpdate()},
                    {"rest", area->RestGoldForUnlock()},
                    {"level", machine->NowLevel()},
                    {"done", machine->IsFullLevel()}});
  }
  // The test is on the areas found, not on the list: with areas present but all their machines
  // hidden, the key holds an empty array.
  if (!areas.empty()) line["upgradeAreas"] = std::move(list);
}

void AppendStations(nlohmann::ordered_json& line) {
  auto stations = engine::FindObjectsOfType<UpgradeStation>();
  if (stations.empty()) return;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const UpgradeStation* station : stations) {
    // A station without a zone reports its own position instead.
    const engine::Transform* zone =
        station->showUIZone ? station->showUIZone->transform() : station->transform();
    list.push_back({{"name", station->gameObject()->name()},
                    {"position", Position(zone)},
                    {"shown", station->IsShown()}});
  }
  line["stations"] = std::move(list);
}
}  // namespace

void AppendUpgradeState(nlohmann::ordered_json& line) {
  AppendUnlockAreas(line);
  AppendUpgradeAreas(line);
  AppendStations(line);
}

}  // namespace game
