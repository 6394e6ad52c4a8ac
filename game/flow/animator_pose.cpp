/*
 * Eases a weight toward one animator parameter and writes the object's local rotation and position
 * from it. LateUpdate has to move the weight first, because BlendedTurn, Swing and the hop all
 * read it in the same frame. Target and BlendedTurn keep their last result next to the inputs it
 * came from, and work it out again only when one of those differs.
 */
#include "game/flow/animator_pose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void AnimatorPose::Start() {
  restPosition_ = transform()->localPosition();
  // Takes the target at once instead of easing from 0, so a door that is already open does not
  // swing open on the first frame.
  weight_ = Target();
}

float AnimatorPose::Target() {
  const engine::Animator* a = animator.Get();
  const engine::ObjectId id = a ? a->GetInstanceID() : engine::ObjectId{};
  const std::uint64_t stamp = a ? a->valueStamp() : 0;
  // Whatever LookUpTarget comes to depend on must also be compared here, or a stale value is
  // returned.
  if (targetKnown_ && id == targetAnimator_ && stamp == targetStamp_ &&
      parameter == targetParameter_)
    return target_;
  target_ = LookUpTarget(a);
  targetKnown_ = true;
  targetAnimator_ = id;
  targetStamp_ = stamp;
  targetParameter_ = parameter;
  return target_;
}

float AnimatorPose::LookUpTarget(const engine::Animator* a) const {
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
  // The weight slows the cycle as well as narrowing the swing: at swingRate 2, weight 0.5 and dt
  // 0.1 the cycle advances by 0.1. A swingPhase of 0.5 flips the sine's sign, which sets two limbs
  // opposite.
  swingCycle_ = std::fmod(swingCycle_ + dt * swingRate * weight_, 1.0f);
  float s = std::sin((swingCycle_ + swingPhase) * 6.28318531f);
  return engine::Transform::EulerToQuat(swingEuler * (s * weight_));
}

const glm::quat& AnimatorPose::BlendedTurn() {
  if (blendedKnown_ && weight_ == blendedWeight_ && restEuler == blendedRest_ &&
      activeEuler == blendedActive_)
    return blended_;
  glm::quat rest = engine::Transform::EulerToQuat(restEuler);
  glm::quat active = engine::Transform::EulerToQuat(activeEuler);
  blended_ = glm::slerp(rest, active, weight_);
  blendedKnown_ = true;
  blendedWeight_ = weight_;
  blendedRest_ = restEuler;
  blendedActive_ = activeEuler;
  return blended_;
}

void AnimatorPose::LateUpdate() {
  float dt = engine::Time::deltaTime();
  float target = Target();
  float step = std::max(followSpeed, 0.0f) * dt;
  // Limiting the step to the remaining gap prevents overshoot: at followSpeed 8 and dt 0.05, a
  // weight of 0.8 with target 1 moves by 0.2, not 0.4.
  weight_ += std::clamp(target - weight_, -step, step);
  engine::Transform* t = transform();
  t->SetLocalRotation(BlendedTurn() * Swing(dt));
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
