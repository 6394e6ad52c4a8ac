#include "engine/physics/box_collider.h"

#include <glm/common.hpp>

namespace engine {

// The physics world moves the box of a collider whose object only moved by this centre alone
// (f.origin + f.Offset(center)): nothing else here may depend on f.origin.
WorldShape BoxCollider::ShapeIn(const Frame& f) const {
  return WorldShape::Box(f.Point(center), f.axes, glm::abs(size * f.scale) * 0.5f);
}

}  // namespace engine
