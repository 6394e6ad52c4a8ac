#include "engine/physics/box_collider.h"

#include <glm/common.hpp>

namespace engine {

WorldShape BoxCollider::Shape() const {
  Frame f = WorldFrame();
  return WorldShape::Box(f.Point(center), f.axes, glm::abs(size * f.scale) * 0.5f);
}

}  // namespace engine
