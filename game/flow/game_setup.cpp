/*
 * Hands component registration to the engine on each call and leaves the JSON line it is given
 * unchanged.
 */
#include "game/flow/game_setup.h"

#include "engine/assets/component_registry.h"

namespace game {

void RegisterGameComponents() {
  engine::RegisterEngineComponents();
  static bool done = false;
  if (done) return;
  done = true;
}

void AppendWorldState(nlohmann::ordered_json& line) {
  (void)line;
}

}  // namespace game
