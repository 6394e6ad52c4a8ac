/*
 * Passes the concrete physics component types to the registry singleton in a single templated
 * call, with the includes above supplying their full class definitions.
 */
#include "engine/physics/physics_components.h"

#include "engine/assets/fields.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

void RegisterPhysicsComponents() {
  ComponentRegistry::Instance()
      .RegisterAll<BoxCollider, SphereCollider, CapsuleCollider, Rigidbody, CharacterController>();
}

}  // namespace engine
