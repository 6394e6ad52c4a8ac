#pragma once
// A sphere volume of `radius` around `center`; the largest axis of the object's scale scales
// the radius, so it stays a sphere.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  // Sets the radius and tells the world. O(1).
  void SetRadius(float r) {
    radius = r;
    ShapeChanged();
  }

  template <class F>
  static void Describe(F& f) {
    Collider::Describe(f);
    f.Field("radius", &SphereCollider::radius);
  }

  // The sphere in world space. O(depth).
  WorldShape Shape() const override;
  ColliderShapeKey ShapeKey() const override { return {center, glm::vec3(radius), 0, isTrigger}; }
};

}  // namespace engine
