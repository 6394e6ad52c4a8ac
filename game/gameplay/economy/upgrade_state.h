#pragma once
// The spending part of a state line (headless runs): unlock areas, machine upgrade areas and
// the upgrade stations.
#include <nlohmann/json.hpp>

namespace game {

// Adds "unlockAreas" [{name, position, price, rest, done}], "upgradeAreas" (the same with the
// machine and its level) and "stations" [{name, position of the zone, shown}], each only when
// the scene has one. O(objects).
void AppendUpgradeState(nlohmann::ordered_json& line);

}  // namespace game
