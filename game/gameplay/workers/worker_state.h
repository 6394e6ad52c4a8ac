#pragma once
// The workers' part of a state line (headless runs).
#include <nlohmann/json.hpp>

namespace game {

// Adds "workers" [{name, position, carrying, state, target}] for every active worker, in
// scene order; left out when the level has none. O(workers + goods carried).
void AppendWorkerState(nlohmann::ordered_json& line);

}  // namespace game
