/*
 * Moves a capsule in small steps, letting the physics world push it out of static colliders after
 * each, then applies the net displacement to the transform. SimpleMove goes through Move as well,
 * adding a fall speed kept between calls and relying on the grounded state that the previous move
 * left behind.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {
constexpr int kMaxSubsteps = 64;
}

WorldShape CharacterController::ShapeIn(const Frame& f) const {
  return CapsuleCollider::MakeShape(f.origin, f.axes, f.scale, center, radius, height, 1);
}

CollisionFlags CharacterController::Move(const glm::vec3& delta) {
  if (!isActiveAndEnabled()) return CollisionFlags::None;
  PhysicsWorld& world = Runtime::Instance().GetService<PhysicsWorld>();
  WorldShape shape = Shape();
  glm::vec3 start = shape.center;
  // Steps of at most half the radius, so a long move cannot jump through a thin wall.
  float step = std::max(shape.radius * 0.5f, 0.01f);
  float length = glm::length(delta);
  // With radius 0.5 a step is 0.25, so a delta of length 1 takes 4 steps. A zero delta still takes
  // one, which refreshes the contacts.
  int steps = std::clamp(int(std::ceil(length / step)), 1, kMaxSubsteps);
  // The least upward part of a ground normal: a 45 degree limit gives about 0.707. The clamp keeps
  // it above zero.
  float groundMinY = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 89.0f)));
  bool below = false, above = false, sides = false;
  for (int i = 0; i < steps; ++i) {
    shape = shape.Moved(delta / float(steps));
    PhysicsWorld::Pushout out = world.PushOutOfStatic(shape, gameObject()->layer(), groundMinY);
    below |= out.below;
    above |= out.above;
    sides |= out.sides;
  }
  glm::vec3 moved = shape.center - start;
  transform()->Translate(moved);
  flags_ = CollisionFlags::None;
  if (sides) flags_ = flags_ | CollisionFlags::Sides;
  if (above) flags_ = flags_ | CollisionFlags::Above;
  if (below) flags_ = flags_ | CollisionFlags::Below;
  grounded_ = below;
  float dt = Time::deltaTime();
  velocity_ = dt > 0.0f ? moved / dt : glm::vec3(0.0f);
  return flags_;
}

bool CharacterController::SimpleMove(const glm::vec3& velocity) {
  if (!isActiveAndEnabled()) return grounded_;
  float dt = Time::deltaTime();
  PhysicsWorld& world = Runtime::Instance().GetService<PhysicsWorld>();
  // Falling speed builds up while airborne and starts again from zero on the ground.
  if (grounded_) fallSpeed_ = 0.0f;
  // Gravity is added even right after the reset, so a standing character still moves slightly down
  // and Move can meet the floor again.
  fallSpeed_ += world.gravity().y * dt;
  Move(glm::vec3(velocity.x * dt, fallSpeed_ * dt, velocity.z * dt));
  if (grounded_) fallSpeed_ = 0.0f;
  return grounded_;
}

}  // namespace engine
