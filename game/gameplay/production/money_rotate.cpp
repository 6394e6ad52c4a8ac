/*
 * On the first floor contact, takes the bundle out of the physics simulation and hands its motion
 * to an endless tween; later contacts are ignored.
 */
#include "game/gameplay/production/money_rotate.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace game {

void MoneyRotate::OnCollisionEnter(const engine::Collision& collision) {
  if (hasCollidedWithGround) return;
  if (!collision.collider || !collision.collider->gameObject()->CompareTag("Floor")) return;
  hasCollidedWithGround = true;
  // Trigger colliders stay enabled. With the solid ones off the floor no longer holds the bundle,
  // so the body must become kinematic or it would fall.
  for (engine::Collider* c : gameObject()->GetComponents<engine::Collider>())
    if (!c->isTrigger) c->SetEnabled(false);
  if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
  glm::vec3 p = transform()->position();
  transform()->SetPosition({p.x, 0.2f, p.z});
  transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
  // Avoids dividing by zero below. The speed counts half turns per second: at 2, each 180-degree
  // loop lasts 0.5 seconds.
  if (rotateSpeed_ == 0) rotateSpeed_ = 1;
  engine::TweenManager::Get().DoRotate(transform(), glm::vec3(90.0f, 180.0f, 0.0f), 1.0f / float(rotateSpeed_))
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart)
      .SetLink(gameObject());
}

}  // namespace game
