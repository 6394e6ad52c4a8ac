#pragma once
// The start-up flow's component types and its part of the state lines.
#include <nlohmann/json.hpp>

namespace game {

// Registers the flow's components (the level scene's entry, the camera follow, the first-steps
// guide, state machine, level and item managers, scene changer, loading screen) with the
// component registry. Idempotent.
void RegisterFlowComponents();

// Writes `gameState` (the state's name, or null when no game controller runs: standalone) and
// `level` ({ID, scene} of the current level, null when none) into a state line, and once a
// level has loaded `away` ({seconds, gold} earned while away and waiting, and whether the
// welcome-back panel is `shown`). O(objects) at most once per line.
void AppendFlowState(nlohmann::ordered_json& line);

}  // namespace game
