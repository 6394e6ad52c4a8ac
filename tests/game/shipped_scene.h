#pragma once
// Opens a scene the game ships (assets/scenes/NAME.json) as the game does, with every game
// component registered: the tests of the shipped levels and the shell's scenes start from it.
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "game/game_setup.h"

namespace testing_support {

// Loads the shipped scene `name` into the test's runtime. Costs one scene load; call it between
// frames, not from a hook.
inline engine::Result<engine::Scene*> LoadShippedScene(
    const std::string& name, engine::LoadSceneMode mode = engine::LoadSceneMode::Single) {
  game::RegisterGameComponents();
  return engine::Runtime::Instance().scenes().LoadScene(
      std::string(IF_SOURCE_DIR "/assets/scenes/") + name + ".json", mode);
}

}  // namespace testing_support
