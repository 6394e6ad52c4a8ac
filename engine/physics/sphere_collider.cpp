/*
 * Builds the world sphere; a scale of (1, -3, 2) triples the radius.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape SphereCollider::ShapeIn(const Frame& f) const {
  float scale = std::max({std::abs(f.scale.x), std::abs(f.scale.y), std::abs(f.scale.z)});
  return WorldShape::Sphere(f.Point(center), radius * scale);
}

}  // namespace engine
