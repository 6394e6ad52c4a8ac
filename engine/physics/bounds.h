#pragma once
// Bounds: a world axis-aligned box, kept as centre and extents (half the size). Every test is
// inclusive: a point on a face is contained and two boxes that only touch intersect, so
// gameplay code that asks "is the carrier still in the area" does not flicker at the edge.
#include <glm/vec3.hpp>

namespace engine {

class Bounds {
 public:
  Bounds() = default;
  // A box of `size` around `center` (negative sizes are taken as their magnitude).
  Bounds(const glm::vec3& center, const glm::vec3& size);
  // The box spanning two corners, in any order.
  static Bounds FromMinMax(const glm::vec3& a, const glm::vec3& b);

  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& c) { center_ = c; }
  const glm::vec3& extents() const { return extents_; }
  void SetExtents(const glm::vec3& e);
  glm::vec3 size() const { return extents_ * 2.0f; }
  void SetSize(const glm::vec3& s) { SetExtents(s * 0.5f); }
  glm::vec3 min() const { return center_ - extents_; }
  glm::vec3 max() const { return center_ + extents_; }
  void SetMinMax(const glm::vec3& a, const glm::vec3& b) { *this = FromMinMax(a, b); }

  // True when `point` lies inside or on the box. O(1).
  bool Contains(const glm::vec3& point) const;
  // True when the boxes overlap or touch on all three axes (gaps up to 1e-5 count as
  // touching, as for trigger overlaps). O(1); inline, as the pair search asks it for every
  // neighbour of every moving collider.
  bool Intersects(const Bounds& other) const {
    // Touching counts, within the same tolerance the physics world uses for trigger overlaps:
    // a trigger that reports "enter" must also see the two bounds intersect in that frame.
    constexpr float kTouch = 1e-5f;
    const glm::vec3 aLo = min(), aHi = max(), bLo = other.min(), bHi = other.max();
    return aLo.x <= bHi.x + kTouch && bLo.x <= aHi.x + kTouch && aLo.y <= bHi.y + kTouch &&
           bLo.y <= aHi.y + kTouch && aLo.z <= bHi.z + kTouch && bLo.z <= aHi.z + kTouch;
  }
  // Grows the box to include `point`. O(1).
  void Encapsulate(const glm::vec3& point);
  // Grows the box to include `other`. O(1).
  void Encapsulate(const Bounds& other);
  // Grows every side by `amount` / 2 (the size by `amount`). O(1).
  void Expand(float amount);
  // The point of the box nearest to `point` (the point itself when inside). O(1).
  glm::vec3 ClosestPoint(const glm::vec3& point) const;

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 extents_{0.0f};
};

}  // namespace engine
