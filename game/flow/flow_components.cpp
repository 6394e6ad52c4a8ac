/*
 * Makes the flow's component types known to the component registry and describes the running flow
 * in a state line. The state is only read here: the controller's state, the level manager's
 * current record and the progress keeper's totals are copied into the JSON object.
 */
#include "game/flow/flow_components.h"

#include "engine/assets/fields.h"
#include "game/flow/camera_follow.h"
#include "game/flow/change_scene_loading.h"
#include "game/flow/first_steps_guide.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_item_manager.h"
#include "game/flow/game_level_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_progress_keeper.h"
#include "game/flow/scene_change_controller.h"

namespace game {

void RegisterFlowComponents() {
  engine::ComponentRegistry::Instance()
      .RegisterAll<GameManager, CameraFollow, FirstStepsGuide, GameController, GameLevelManager,
                   LevelProgressKeeper, GameItemManager, SceneChangeController,
                   ChangeSceneLoading>();
}

void AppendFlowState(nlohmann::ordered_json& line) {
  const GameController* controller = GameController::Existing();
  // Without a controller the function ends here, so "level" and "away" are not written at all,
  // rather than written as null.
  if (!controller) {
    line["gameState"] = nullptr;
    return;
  }
  line["gameState"] = ToString(controller->GameState());
  const GameLevelManager* levels = engine::FindObjectOfType<GameLevelManager>();
  // The manager can exist without a level, for example after a failed load has cleared its record;
  // that also gives null.
  if (levels && levels->CurrentLevel()) {
    line["level"] = {{"ID", levels->CurrentLevel()->ID},
                     {"scene", levels->CurrentLevel()->SCENE.value_or("")}};
  } else {
    line["level"] = nullptr;
  }
  if (const auto* keeper = engine::FindObjectOfType<LevelProgressKeeper>()) {
    line["away"] = {{"seconds", keeper->AwaySeconds()},
                    {"gold", keeper->AwayGold()},
                    {"shown", keeper->AwayShown()}};
  }
}

}  // namespace game
