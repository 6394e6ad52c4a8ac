/*
 * Gathers the calls that reach into the game's separate folders: one function registers their
 * component types, the others let them add their fields to a JSON state line. AppendWorldState
 * passes the same line to one subsystem after another, and the sound fields are read here directly
 * from the audio service.
 */
#include "game/game_setup.h"

#include "engine/assets/fields.h"
#include "engine/audio/audio.h"
#include "engine/core/component_registry.h"
#include "engine/core/runtime.h"
#include "engine/engine_components.h"
#include "game/flow/first_steps_guide.h"
#include "game/flow/flow_components.h"
#include "game/flow/look_components.h"
#include "game/flow/ui_state.h"
#include "game/framework/framework_components.h"
#include "game/gameplay/carry/carry_state.h"
#include "game/gameplay/economy/economy_state.h"
#include "game/gameplay/economy/upgrade_state.h"
#include "game/gameplay/gameplay_components.h"
#include "game/gameplay/production/production_state.h"
#include "game/gameplay/workers/worker_state.h"
#include "game/save/game_saver_application.h"
#include "game/services/service_components.h"
#include "game/setup_game.h"
#include "game/ui/ui_components.h"
#include "game/ui/ui_level_goal.h"
#include "game/ui/ui_notice.h"

namespace game {

void RegisterGameComponents() {
  // Stands before the guard, so it runs on each call, while the game's own types below are
  // registered once per process.
  engine::RegisterEngineComponents();
  static bool done = false;
  if (done) return;
  done = true;
  BV::RegisterFrameworkComponents();
  RegisterProductionComponents();
  RegisterCarryComponents();
  RegisterEconomyComponents();
  RegisterWorkerComponents();
  RegisterSaveComponents();
  RegisterServiceComponents();
  RegisterLookComponents();
  RegisterFlowComponents();
  RegisterUiComponents();
  engine::ComponentRegistry::Instance().Register<SetupGame>();
}

void AppendSoundState(nlohmann::ordered_json& line) {
  // A run without an audio service still gets both keys: an empty "sounds" array and a null
  // "music".
  const engine::Audio* audio = engine::Runtime::Instance().FindService<engine::Audio>();
  line["sounds"] = audio ? audio->SoundsThisFrame() : std::vector<std::string>{};
  if (!audio || audio->Music().empty()) {
    line["music"] = nullptr;
    return;
  }
  line["music"] = {{"name", audio->Music()}, {"muted", audio->MusicMuted()}};
}

// An ordered_json keeps its keys in insertion order, so the order of these calls is the order of
// new fields in the line.
void AppendWorldState(nlohmann::ordered_json& line) {
  AppendEconomyState(line);
  AppendCarryState(line);
  AppendProductionState(line);
  AppendUpgradeState(line);
  AppendWorkerState(line);
  AppendUiState(line);
  AppendFlowState(line);
  UILevelGoal::AppendState(line);
  AppendSoundState(line);
  FirstStepsGuide::AppendState(line);
  UINotice::AppendState(line);
}

}  // namespace game
