#pragma once
// CharacterController: the character mover, an upright capsule (radius, height, centre) that
// moves only when asked. Move takes an absolute delta and is stopped or slid along by static
// non-trigger colliders; SimpleMove takes a horizontal velocity, applies the frame time and
// gravity and keeps the character standing on the floor. The mover counts as a moving body
// for triggers, together with the colliders below it in the hierarchy.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace engine {

enum class CollisionFlags : std::uint8_t {
  None = 0,
  Sides = 1,
  Above = 2,
  Below = 4,
};
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return CollisionFlags(std::uint8_t(a) | std::uint8_t(b));
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
  return (std::uint8_t(set) & std::uint8_t(flag)) != 0;
}

class CharacterController : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  // Surfaces whose normal is steeper than this (degrees from up) are walls, not ground.
  float slopeLimit = 45.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("center", &Collider::center)
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("slopeLimit", &CharacterController::slopeLimit);
  }

  // Moves by `delta` (world units), stopped or slid along by static non-trigger colliders;
  // no gravity. Does nothing when disabled or inactive. Static colliders are seen as they
  // stood at this frame's physics step (or at the first move of the frame when the step did
  // not run). O(colliders near the path).
  CollisionFlags Move(const glm::vec3& delta);
  // Moves with horizontal `velocity` (y ignored) for this frame's scaled time, falling under
  // gravity until it stands on something. Returns isGrounded. O(colliders near the path).
  bool SimpleMove(const glm::vec3& velocity);

  // True when the last move ended standing on ground.
  bool isGrounded() const { return grounded_; }
  // The velocity of the last move (its actual displacement over the frame time).
  const glm::vec3& velocity() const { return velocity_; }
  // Which sides touched something in the last move.
  CollisionFlags collisionFlags() const { return flags_; }

  // The upright capsule in world space for the pose `f`. O(1).
  WorldShape ShapeIn(const Frame& f) const override;
  ColliderShapeKey ShapeKey() const override {
    return {center, glm::vec3(radius, height, 0.0f), 1, false};
  }

 private:
  bool grounded_ = false;
  float fallSpeed_ = 0.0f;
  glm::vec3 velocity_{0.0f};
  CollisionFlags flags_ = CollisionFlags::None;
};

}  // namespace engine
