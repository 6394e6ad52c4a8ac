/*
 * Passes each call on to the PhysicsWorld service of the current runtime, with arguments and
 * results unchanged. The world is looked up again on every call and kept nowhere here, so after a
 * change of runtime the next call reaches the new world. Range checks and layer rules are left to
 * the world.
 */
#include "engine/physics/physics.h"

#include "engine/core/runtime.h"

namespace engine {
namespace {
PhysicsWorld& World() {
  return Runtime::Instance().GetService<PhysicsWorld>();
}
}  // namespace

glm::vec3 Physics::gravity() {
  return World().gravity();
}
void Physics::SetGravity(const glm::vec3& g) {
  World().SetGravity(g);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  World().IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
  return World().GetIgnoreLayerCollision(a, b);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius,
                                              int layerMask) {
  return World().OverlapSphere(center, radius, layerMask);
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, int layerMask, bool hitTriggers) {
  return World().Raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

}  // namespace engine
