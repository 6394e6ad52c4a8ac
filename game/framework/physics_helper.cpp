/*
 * Adds up Rigidbody masses over an object and its children; a null object gives 0 instead of being
 * an error.
 */
#include "game/framework/physics_helper.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace BV {

float PhysicsHelper::GetTotalMass(const engine::GameObject* go) {
  if (!go) return 0.0f;
  float total = 0.0f;
  for (const engine::Rigidbody* body : go->GetComponentsInChildren<engine::Rigidbody>())
    total += body->mass;
  return total;
}

}  // namespace BV
