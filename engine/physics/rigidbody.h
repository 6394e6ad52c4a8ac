#pragma once
// Rigidbody: makes the colliders on its object and below move as one body. A dynamic body
// (not kinematic) falls under gravity and is stopped by the non-trigger colliders that do not
// belong to another dynamic body; it does not turn. A kinematic body is moved by game code
// (transform or tweens) and only counts as a moving side for triggers and contacts.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {

class Rigidbody : public Component {
 public:
  // World units per second; game code may set it (a thrown bundle).
  glm::vec3 velocity{0.0f};
  float mass = 1.0f;
  // Linear damping per second (0: none).
  float drag = 0.0f;
  bool useGravity = true;
  bool isKinematic = false;

  template <class F>
  static void Describe(F& f) {
    f.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic);
  }

  ~Rigidbody() override;


  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }

 private:
  friend class PhysicsWorld;
  static constexpr std::uint32_t kNoSlot = 0xffffffffu;
  std::uint32_t worldSlot_ = kNoSlot;
};

}  // namespace engine
