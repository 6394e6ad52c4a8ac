#include "game/flow/animator_pose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void AnimatorPose::Start() {
  restPosition_ = transform()->localPosition();
  weight_ = Target();
}

float AnimatorPose::Target() const {
  const engine::Animator* a = animator.Get();
  if (!a || parameter.empty()) return 0.0f;
  // Asking for a parameter the controller lacks would warn every frame: check the type first.
  if (a->HasParameter(parameter, engine::AnimatorParameterType::Bool))
    return a->GetBool(parameter) ? 1.0f : 0.0f;
  if (a->HasParameter(parameter, engine::AnimatorParameterType::Float))
    return std::clamp(a->GetFloat(parameter), 0.0f, 1.0f);
  return 0.0f;
}

glm::quat AnimatorPose::Swing(float dt) {
  if (swingRate <= 0.0f || swingEuler == glm::vec3(0.0f)) return glm::quat(1.0f, 0, 0, 0);
  if (weight_ <= 0.0f) {
    swingCycle_ = 0.0f;  // standing: the next walk starts from the limbs at rest
    return glm::quat(1.0f, 0, 0, 0);
  }
  swingCycle_ = std::fmod(swingCycle_ + dt * swingRate * weight_, 1.0f);
  float s = std::sin((swingCycle_ + swingPhase) * 6.28318531f);
  return engine::Transform::EulerToQuat(swingEuler * (s * weight_));
}

void AnimatorPose::LateUpdate() {
  float dt = engine::Time::deltaTime();
  float target = Target();
  float step = std::max(followSpeed, 0.0f) * dt;
  weight_ += std::clamp(target - weight_, -step, step);
  engine::Transform* t = transform();
  glm::quat rest = engine::Transform::EulerToQuat(restEuler);
  glm::quat active = engine::Transform::EulerToQuat(activeEuler);
  t->SetLocalRotation(glm::slerp(rest, active, weight_) * Swing(dt));
  if (bobRate > 0.0f && weight_ > 0.0f) {
    phase_ = std::fmod(phase_ + dt * bobRate, 1.0f);
    float hop = std::abs(std::sin(phase_ * 3.14159265f));
    t->SetLocalPosition(restPosition_ + bobOffset * (hop * weight_));
  } else {
    phase_ = 0.0f;
    t->SetLocalPosition(restPosition_);
  }
}

}  // namespace game
