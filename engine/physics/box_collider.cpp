#include "engine/physics/box_collider.h"

#include <glm/common.hpp>

namespace engine {

WorldShape BoxCollider::ShapeIn(const Frame& f) const {
  return WorldShape::Box(f.Point(center), f.axes, glm::abs(size * f.scale) * 0.5f);
}

}  // namespace engine
