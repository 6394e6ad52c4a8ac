/*
 * Registers the component types for carrying goods, moving the player and reading touch input.
 * RegisterGameComponents calls this behind its own once-only guard, so there is no check for a
 * repeated call here.
 */
#include "engine/assets/fields.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/carry/input_touch.h"
#include "game/gameplay/carry/joy_stick.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/carry/player_collector.h"
#include "game/gameplay/carry/player_move2.h"
#include "game/gameplay/carry/sway_boxes.h"
#include "game/gameplay/carry/universal_animator.h"
#include "game/gameplay/economy/money_collector.h"
#include "game/gameplay/gameplay_components.h"

namespace game {

void RegisterCarryComponents() {
  engine::ComponentRegistry::Instance()
      .RegisterAll<Collector, PlayerCollector, SwayBoxes, Player, PlayerMove2, UniversalAnimator,
                   InputTouch, JoyStick>();
}

}  // namespace game
