/*
 * Switches the linked mask off at each enable; an unset mask is skipped.
 */
#include "game/gameplay/economy/hide_mask.h"

namespace game {

void HideMask::OnEnable() {
  if (engine::GameObject* go = mask.Get()) go->SetActive(false);
}

}  // namespace game
