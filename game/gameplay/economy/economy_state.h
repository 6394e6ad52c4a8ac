#pragma once
// The money part of a state line (headless runs): the gold and the bundles still in the world.
#include <nlohmann/json.hpp>

namespace game {

// Adds "gold" when the scene has a gold manager and "money" (positions of the bundles lying on
// the floor or being pulled). O(objects).
void AppendEconomyState(nlohmann::ordered_json& line);

}  // namespace game
