/*
 * Trigger entries reach collectAction only when it has a handler; otherwise an error naming the
 * object is logged.
 */
#include "game/gameplay/production/collector_collider.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace game {

void CollectorCollider::OnTriggerEnter(engine::Collider* other) {
  if (collectAction.Empty()) {
    engine::Debug::LogError(gameObject()->name() + "收集区回调为空");
    return;
  }
  collectAction.Invoke(other);
}

}  // namespace game
