#pragma once
// The player's part of a state line (headless runs): position, speed, goods in hand, capacity,
// and the on-screen joystick.
#include <nlohmann/json.hpp>

namespace game {

// Adds "player" {position, speed, carrying, capacity} when the scene has a player, and
// "joystick" {shown, center, knob} when it has a joystick: the screen pixels (origin bottom
// left) at the centres of the drawn base and knob, null while hidden. O(objects).
void AppendCarryState(nlohmann::ordered_json& line);

}  // namespace game
