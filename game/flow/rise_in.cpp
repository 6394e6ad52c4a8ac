/*
 * Animates a model from below the floor to the local position and scale recorded in Awake.
 * Enabling restarts the clock, and LateUpdate poses by elapsed time until the rise ends.
 */
#include "game/flow/rise_in.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/ease.h"

namespace game {

void RiseIn::Awake() {
  restPosition_ = transform()->localPosition();
  restScale_ = transform()->localScale();
}

void RiseIn::OnEnable() {
  // Without a rise time the model stays in place, and LateUpdate never divides by zero.
  if (riseTime <= 0.0f) return;
  elapsed_ = 0.0f;
  Pose(0.0f);
}

void RiseIn::SettleInPlace() {
  elapsed_ = riseTime;
  Pose(1.0f);
}

void RiseIn::LateUpdate() {
  if (!rising()) return;
  elapsed_ += engine::Time::deltaTime();
  Pose(std::clamp(elapsed_ / riseTime, 0.0f, 1.0f));
}

void RiseIn::Pose(float s) {
  // OutBack: up past its place and settling back, as a machine dropped onto its feet.
  float e = s >= 1.0f ? 1.0f : engine::EaseValue(engine::Ease::OutBack, s);
  engine::Transform* t = transform();
  // With depth 1.2 and startScale 0.4, e = 0.5 gives 0.6 below and scale 0.7; e above 1 overshoots
  // both.
  t->SetLocalPosition(restPosition_ - glm::vec3(0.0f, depth * (1.0f - e), 0.0f));
  float grow = startScale + (1.0f - startScale) * e;
  t->SetLocalScale({restScale_.x * grow, restScale_.y * grow, restScale_.z * grow});
}

}  // namespace game
