/*
 * Turns local capsule settings and an object's pose into a world capsule, described by a core
 * segment and a radius.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape CapsuleCollider::MakeShape(const glm::vec3& origin, const glm::mat3& axes,
                                      const glm::vec3& scale, const glm::vec3& center, float radius,
                                      float height, int direction) {
  int axis = (direction >= 0 && direction <= 2) ? direction : 1;
  int u = (axis + 1) % 3, v = (axis + 2) % 3;
  // The larger cross-axis scale wins, keeping the section round: radius 0.5 under scales 1 and 3
  // becomes 1.5.
  float r = std::abs(radius) * std::max(std::abs(scale[u]), std::abs(scale[v]));
  float halfLength = std::abs(height * scale[axis]) * 0.5f;
  // Unscaled height 2 and radius 0.5 leave a core of 0.5 either side of the middle.
  float core = std::max(0.0f, halfLength - r);
  glm::vec3 mid = origin + axes * (center * scale);
  return WorldShape::Capsule(mid - axes[axis] * core, mid + axes[axis] * core, r);
}

WorldShape CapsuleCollider::ShapeIn(const Frame& f) const {
  return MakeShape(f.origin, f.axes, f.scale, center, radius, height, direction);
}

}  // namespace engine
