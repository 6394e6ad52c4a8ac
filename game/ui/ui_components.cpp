#include "game/ui/ui_components.h"

#include "engine/assets/fields.h"
#include "game/ui/overlay_camera_setter.h"
#include "game/ui/tester_only.h"
#include "game/ui/ui_debug.h"
#include "game/ui/ui_debug_level.h"
#include "game/ui/ui_debug_playing.h"
#include "game/ui/ui_game_panels.h"
#include "game/ui/ui_game_resource.h"
#include "game/ui/ui_level_goal.h"
#include "game/ui/ui_sound_toggles.h"
#include "game/ui/ui_notice.h"
#include "game/ui/ui_welcome_back.h"

namespace game {

void RegisterUiComponents() {
  auto& registry = engine::ComponentRegistry::Instance();
  registry.Register<UIGamePrepare>("UIGamePrepare");
  registry.Register<UIGamePlaying>("UIGamePlaying");
  registry.Register<UIGameWin>("UIGameWin");
  registry.Register<UIGameLose>("UIGameLose");
  registry.Register<UIGameShop>("UIGameShop");
  registry.Register<UIDebug>("UIDebug");
  registry.Register<UIDebugInfo>("UIDebugInfo");
  registry.Register<UIDebugPlaying>("UIDebugPlaying");
  registry.Register<UIDebugLevel>("UIDebugLevel");
  registry.Register<UIDebugLevelItem>("UIDebugLevelItem");
  registry.Register<UIGameResource>("UIGameResource");
  registry.Register<UIWelcomeBack>("UIWelcomeBack");
  registry.Register<OverlayCameraSetter>("OverlayCameraSetter");
  registry.Register<TesterOnly>("TesterOnly");
  registry.Register<UILevelGoal>("UILevelGoal");
  registry.Register<UISoundToggles>("UISoundToggles");
  registry.Register<UINotice>("UINotice");
}

}  // namespace game
