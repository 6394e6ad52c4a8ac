#include "game/flow/camera_follow.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace game {

glm::vec3 CameraFollow::GoalFor(glm::vec3 p) const {
  if (focusRadius > 0.0f && focusWeight > 0.0f) {
    glm::vec3 pull{0.0f};
    float total = 0.0f;
    for (const engine::Ref<engine::Transform>& ref : focusPoints) {
      const engine::Transform* f = ref.Get();
      if (!f || !f->gameObject()->activeInHierarchy()) continue;
      glm::vec3 to = f->position() - p;
      to.y = 0.0f;
      float fade = std::max(focusRadius - focusInnerRadius, 1e-3f);
      float w = focusWeight * std::min(1.0f, (focusRadius - glm::length(to)) / fade);
      if (w <= 0.0f) continue;
      pull += w * to;
      total += w;
    }
    // Two machines equally near share the lean; together they never pull past focusWeight.
    if (total > focusWeight) pull *= focusWeight / total;
    p += pull;
  }
  const float w = growth_;
  if (clampToBounds) {
    // A box given the wrong way round still clamps to its middle rather than flipping.
    auto clampAxis = [](float v, float a, float b) {
      return std::clamp(v, std::min(a, b), std::max(a, b));
    };
    const glm::vec3 lo = glm::mix(boundsMin, grownBoundsMin, w);
    const glm::vec3 hi = glm::mix(boundsMax, grownBoundsMax, w);
    p.x = clampAxis(p.x, lo.x, hi.x);
    p.z = clampAxis(p.z, lo.z, hi.z);
  }
  return p + glm::mix(offset, grownOffset, w);
}

float CameraFollow::GrowthGoal() const {
  if (growthPoints.empty()) return 0.0f;
  int on = 0;
  for (const engine::Ref<engine::Transform>& ref : growthPoints) {
    const engine::Transform* g = ref.Get();
    if (g && g->gameObject()->activeInHierarchy()) ++on;
  }
  return static_cast<float>(on) / static_cast<float>(growthPoints.size());
}


void CameraFollow::Start() {
  growth_ = GrowthGoal();
  if (target) transform()->SetPosition(GoalFor(target->position()));
}

void CameraFollow::LateUpdate() {
  engine::Transform* t = target.Get();
  if (!t) return;
  if (!growthPoints.empty()) {
    // Eases out, as the follow does: a widening starts at once and settles softly.
    const float dt = engine::Time::deltaTime();
    const float k = growTime <= 0.0f ? 1.0f : 1.0f - std::exp(-3.0f * dt / growTime);
    growth_ += (GrowthGoal() - growth_) * k;
  }
  glm::vec3 goal = GoalFor(t->position());
  float dt = engine::Time::deltaTime();
  // Frame-rate independent smoothing: the same lag at 30 and 60 frames per second.
  float k = followLag <= 0.0f ? 1.0f : 1.0f - std::exp(-dt / followLag);
  glm::vec3 p = transform()->position();
  transform()->SetPosition(p + (goal - p) * k);
}

}  // namespace game
