/*
 * Hands the UI scene's component types to the engine's registry in one call.
 */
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
  // A new component type has to be added to this list. The shared base UIBasePanel is not in it:
  // each panel's own Describe calls the base's for the root field.
  engine::ComponentRegistry::Instance()
      .RegisterAll<UIGamePrepare, UIGamePlaying, UIGameWin, UIGameLose, UIGameShop, UIDebug,
                   UIDebugInfo, UIDebugPlaying, UIDebugLevel, UIDebugLevelItem, UIGameResource,
                   UIWelcomeBack, OverlayCameraSetter, TesterOnly, UILevelGoal, UISoundToggles,
                   UINotice>();
}

}  // namespace game
