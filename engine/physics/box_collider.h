#pragma once
// A box volume: `size` along the object's local axes around `center`, turned and scaled with
// the object.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};

  // Sets the size and tells the world. O(1).
  void SetSize(const glm::vec3& s) {
    size = s;
    ShapeChanged();
  }

  template <class F>
  static void Describe(F& f) {
    Collider::Describe(f);
    f.Field("size", &BoxCollider::size);
  }

  // The oriented box in world space. O(depth).
  WorldShape Shape() const override;
  ColliderShapeKey ShapeKey() const override { return {center, size, 0, isTrigger}; }
};

}  // namespace engine
