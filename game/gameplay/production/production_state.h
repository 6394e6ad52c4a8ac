#pragma once
// The machines' part of a headless state line: "producers".
#include <nlohmann/json.hpp>

namespace game {

// Appends "producers" (every active machine in load order) when the level has machines.
void AppendProductionState(nlohmann::ordered_json& line);

}  // namespace game
