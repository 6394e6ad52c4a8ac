/*
 * Deactivates its object on waking unless the application is in tester mode.
 */
#include "game/ui/tester_only.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"

namespace game {

void TesterOnly::Awake() {
  if (!engine::Application::isTesterMode()) gameObject()->SetActive(false);
}

}  // namespace game
