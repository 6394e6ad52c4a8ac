#pragma once
// What a contact notification tells each side: the other collider, its object and body, how
// fast the two met and where. The pointers are valid for the duration of the notification
// only; keep a Ref if the other side is needed later.
#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
  Collider* collider = nullptr;        // the other collider
  GameObject* gameObject = nullptr;    // the other collider's object
  Rigidbody* rigidbody = nullptr;      // the other side's body, null for a static collider
  glm::vec3 relativeVelocity{0.0f};    // this side's velocity minus the other's, at impact
  glm::vec3 contactPoint{0.0f};        // a point where the surfaces met
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // from the other side towards this one
};

}  // namespace engine
