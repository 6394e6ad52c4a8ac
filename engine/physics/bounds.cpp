/*
 * Builds and reshapes boxes held as a centre and half sizes. Corner-based edits rebuild the box
 * through FromMinMax, while the size paths take magnitudes; both keep min() at or below max(),
 * which Contains and ClosestPoint rely on.
 */
#include "engine/physics/bounds.h"

#include <glm/common.hpp>

namespace engine {

Bounds::Bounds(const glm::vec3& center, const glm::vec3& size)
    : center_(center), extents_(glm::abs(size) * 0.5f) {}

Bounds Bounds::FromMinMax(const glm::vec3& a, const glm::vec3& b) {
  glm::vec3 lo = glm::min(a, b);
  glm::vec3 hi = glm::max(a, b);
  return Bounds((lo + hi) * 0.5f, hi - lo);
}

void Bounds::SetExtents(const glm::vec3& e) {
  extents_ = glm::abs(e);
}

bool Bounds::Contains(const glm::vec3& p) const {
  glm::vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// A default box is a point at the origin, so growing one keeps the origin inside; start from the
// first point instead.
void Bounds::Encapsulate(const glm::vec3& p) {
  *this = FromMinMax(glm::min(min(), p), glm::max(max(), p));
}

void Bounds::Encapsulate(const Bounds& o) {
  *this = FromMinMax(glm::min(min(), o.min()), glm::max(max(), o.max()));
}

void Bounds::Expand(float amount) {
  SetExtents(extents_ + glm::vec3(amount * 0.5f));
}

glm::vec3 Bounds::ClosestPoint(const glm::vec3& p) const {
  return glm::clamp(p, min(), max());
}

}  // namespace engine
