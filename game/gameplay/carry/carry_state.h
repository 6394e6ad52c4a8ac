#pragma once
// The player's part of a state line (headless runs): position, speed, goods in hand, capacity.
#include <nlohmann/json.hpp>

namespace game {

// Adds "player" {position, speed, carrying, capacity} when the scene has a player. O(objects).
void AppendCarryState(nlohmann::ordered_json& line);

}  // namespace game
