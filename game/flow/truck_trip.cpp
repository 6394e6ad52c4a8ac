#include "game/flow/truck_trip.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/tween/ease.h"

namespace game {

void TruckTrip::Start() {
  restPosition_ = transform()->localPosition();
  wheelRest_.clear();
  for (const auto& wheel : wheels)
    wheelRest_.push_back(wheel ? wheel->localRotation() : glm::quat(1.0f, 0, 0, 0));
  wasOpen_ = DoorOpen();
}

bool TruckTrip::DoorOpen() const {
  const engine::Animator* a = door.Get();
  // Asking for a parameter the controller lacks would warn every frame: check the type first.
  if (!a || parameter.empty() || !a->HasParameter(parameter, engine::AnimatorParameterType::Bool))
    return false;
  return a->GetBool(parameter);
}

void TruckTrip::Enter(Phase next) {
  phase_ = next;
  elapsed_ = 0.0f;
}

void TruckTrip::LateUpdate() {
  const bool open = DoorOpen();
  const bool shut = wasOpen_ && !open;
  wasOpen_ = open;
  if (phase_ == Phase::Parked) {
    if (shut) Enter(Phase::Waiting);
    return;
  }
  elapsed_ += engine::Time::deltaTime();
  const float drive = std::max(driveTime, 1e-3f);
  switch (phase_) {
    case Phase::Waiting:
      if (elapsed_ < departDelay) return;
      ++trips_;
      Enter(Phase::Leaving);
      return;
    case Phase::Leaving: {
      const float s = std::min(elapsed_ / drive, 1.0f);
      Pose(driveDistance * engine::EaseValue(engine::Ease::InQuad, s));
      if (s >= 1.0f) Enter(Phase::Away);
      return;
    }
    case Phase::Away:
      if (elapsed_ >= awayTime) Enter(Phase::Returning);
      return;
    case Phase::Returning: {
      const float s = std::min(elapsed_ / drive, 1.0f);
      Pose(driveDistance * (1.0f - engine::EaseValue(engine::Ease::OutQuad, s)));
      if (s >= 1.0f) Enter(Phase::Parked);
      return;
    }
    case Phase::Parked:
      return;
  }
}

void TruckTrip::Pose(float out) {
  engine::Transform* t = transform();
  // Forward is the cab's way, local -z; in the parent's frame, as the rest position is.
  glm::vec3 forward = t->localRotation() * glm::vec3(0.0f, 0.0f, -1.0f);
  t->SetLocalPosition(restPosition_ + forward * out);
  // A wheel rolls one radian per radius of the way; wheels lie on their side, turning about
  // their own axis (local y).
  const float turn = wheelRadius > 0.0f ? -out / wheelRadius : 0.0f;
  const glm::quat roll = glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f));
  for (std::size_t i = 0; i < wheels.size() && i < wheelRest_.size(); ++i)
    if (engine::Transform* wheel = wheels[i].Get()) wheel->SetLocalRotation(wheelRest_[i] * roll);
}

}  // namespace game
