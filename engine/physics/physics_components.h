#pragma once
// Registers the physics components with the component registry, so scene files can create
// and configure them.
namespace engine {

// Registers BoxCollider, SphereCollider, CapsuleCollider, Rigidbody and CharacterController.
// Idempotent; O(1).
void RegisterPhysicsComponents();

}  // namespace engine
