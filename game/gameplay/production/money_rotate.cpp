#include "game/gameplay/production/money_rotate.h"

#include "engine/core/destroy.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace game {

void MoneyRotate::OnCollisionEnter(const engine::Collision& collision) {
  if (hasCollidedWithGround) return;
  if (!collision.collider || !collision.collider->gameObject()->CompareTag("Floor")) return;
  hasCollidedWithGround = true;
  for (engine::Collider* c : gameObject()->GetComponents<engine::Collider>())
    if (!c->isTrigger) c->SetEnabled(false);
  // A bundle at rest is static: its body goes (a kinematic one would still count as moving, so
  // every bundle on the floor would test its neighbours each frame), and only the movers that
  // come by (the player's money pick-up) meet its trigger.
  if (auto* body = GetComponent<engine::Rigidbody>()) {
    body->isKinematic = true;
    engine::Destroy(body);
  }
  glm::vec3 p = transform()->position();
  transform()->SetPosition({p.x, 0.2f, p.z});
  transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
  if (rotateSpeed_ == 0) rotateSpeed_ = 1;
  // The endless spin (half a turn per 1/RotateSpeed seconds) is drawn, not tweened: the
  // bundle's transform stays put, so lying money costs no per-frame work.
  if (auto* mesh = GetComponent<engine::MeshRenderer>()) {
    mesh->spinDegreesPerSecond = 180.0f * float(rotateSpeed_);
    mesh->spinSince = engine::Time::time();
  }
}

}  // namespace game
