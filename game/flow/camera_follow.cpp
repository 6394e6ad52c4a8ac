#include "game/flow/camera_follow.h"

#include <cmath>

#include "engine/core/time.h"

namespace game {

void CameraFollow::Start() {
  if (target) transform()->SetPosition(target->position() + offset);
}

void CameraFollow::LateUpdate() {
  engine::Transform* t = target.Get();
  if (!t) return;
  glm::vec3 goal = t->position() + offset;
  float dt = engine::Time::deltaTime();
  // Frame-rate independent smoothing: the same lag at 30 and 60 frames per second.
  float k = followLag <= 0.0f ? 1.0f : 1.0f - std::exp(-dt / followLag);
  glm::vec3 p = transform()->position();
  transform()->SetPosition(p + (goal - p) * k);
}

}  // namespace game
