/*
 * Adds the body to the physics world when enabled and removes it when disabled, or at destruction
 * while it still holds a world slot.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody::~Rigidbody() {
  if (worldSlot_ != kNoSlot)
    if (auto* world = Runtime::Instance().FindService<PhysicsWorld>()) world->RemoveBody(this);
}

void Rigidbody::OnEnable() {
  Runtime::Instance().GetService<PhysicsWorld>().AddBody(this);
}

void Rigidbody::OnDisable() {
  if (auto* world = Runtime::Instance().FindService<PhysicsWorld>()) world->RemoveBody(this);
}

}  // namespace engine
