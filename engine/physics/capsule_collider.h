#pragma once
// A capsule volume: `height` end to end (caps included) along local axis `direction`
// (0 x, 1 y, 2 z), `radius` around it. A height below twice the radius gives a sphere.
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  template <class F>
  static void Describe(F& f) {
    Collider::Describe(f);
    f.Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
  }

  // The capsule in world space for the pose `f`. O(1).
  WorldShape ShapeIn(const Frame& f) const override;
  ColliderShapeKey ShapeKey() const override {
    return {center, glm::vec3(radius, height, 0.0f), direction, isTrigger};
  }

  // The world capsule of the given local parameters under a pose (shared with the character
  // mover). An out-of-range direction is taken as y.
  static WorldShape MakeShape(const glm::vec3& origin, const glm::mat3& axes,
                              const glm::vec3& scale, const glm::vec3& center, float radius,
                              float height, int direction);
};

}  // namespace engine
