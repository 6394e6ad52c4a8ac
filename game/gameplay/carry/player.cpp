/*
 * Finds the player's movement, carrying and animation components on its own object and hands them
 * out. The getters return null until Init has run.
 */
#include "game/gameplay/carry/player.h"

#include "engine/log/log.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/carry/player_move2.h"
#include "game/gameplay/carry/universal_animator.h"

namespace game {
namespace {
template <class T>
void FindOnSelf(const engine::Component& self, engine::Ref<T>& field) {
  // The field is overwritten, so calling Init again refreshes the handle.
  field = self.GetComponent<T>();
  if (!field) engine::Debug::Log("");
}
}  // namespace

void Player::Init() {
  FindOnSelf(*this, playerMove2);
  FindOnSelf(*this, collector);
  FindOnSelf(*this, playerAnimation);
}

PlayerMove2* Player::PlayerMove() const {
  return playerMove2.Get();
}
Collector* Player::GetCollector() const {
  return collector.Get();
}
UniversalAnimator* Player::PlayerAnimation() const {
  return playerAnimation.Get();
}

}  // namespace game
