#include "game/flow/truck_trip.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/time.h"
#include "engine/tween/ease.h"

namespace game {

void TruckTrip::Start() {
  restPosition_ = transform()->localPosition();
  restRotation_ = transform()->localRotation();
  wheelRest_.clear();
  for (const auto& wheel : wheels)
    wheelRest_.push_back(wheel ? wheel->localRotation() : glm::quat(1.0f, 0, 0, 0));
  if (gate) gateRest_ = gate->localRotation();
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

void TruckTrip::Recall() {
  returnFrom_ = out_;
  Enter(Phase::Returning);
}

void TruckTrip::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  SwingGate(dt);
  const bool open = DoorOpen();
  const bool shut = wasOpen_ && !open;
  const bool opened = open && !wasOpen_;
  wasOpen_ = open;
  if (phase_ == Phase::Parked) {
    if (shut) Enter(Phase::Waiting);
    return;
  }
  // Boxes for a truck that is leaving or away: it comes back for them before they fly in.
  if (opened && phase_ == Phase::Waiting) {
    Enter(Phase::Parked);
    return;
  }
  if (opened && (phase_ == Phase::Leaving || phase_ == Phase::Away)) Recall();
  elapsed_ += dt;
  switch (phase_) {
    case Phase::Waiting:
      if (elapsed_ < departDelay || WayBlocked()) return;
      ++trips_;
      Enter(Phase::Leaving);
      return;
    case Phase::Leaving: {
      const float s = std::min(elapsed_ / std::max(driveTime, 1e-3f), 1.0f);
      Pose(driveDistance * engine::EaseValue(engine::Ease::InQuad, s));
      if (s >= 1.0f) Enter(Phase::Away);
      return;
    }
    case Phase::Away:
      if (elapsed_ >= awayTime && !WayBlocked()) Recall();
      return;
    case Phase::Returning: {
      // As long as the way asks: a truck called back from halfway takes half the time.
      const float part = driveDistance > 0.0f ? std::min(returnFrom_ / driveDistance, 1.0f) : 0.0f;
      const float s = std::min(elapsed_ / std::max(returnTime * part, 1e-3f), 1.0f);
      Pose(returnFrom_ * (1.0f - engine::EaseValue(engine::Ease::OutQuad, s)));
      if (s >= 1.0f) Enter(Phase::Parked);
      return;
    }
    case Phase::Parked:
      return;
  }
}

void TruckTrip::WayPoint(float out, glm::vec3* at, float* heading) const {
  // The way in the parent's frame, as the rest position is: forward is the cab's way, local -z;
  // the turn bends it toward local +x or -x.
  const glm::vec3 forward = restRotation_ * glm::vec3(0.0f, 0.0f, -1.0f);
  const glm::vec3 side = restRotation_ * glm::vec3(1.0f, 0.0f, 0.0f) * float(turnSide);
  const float straight = std::min(out, turnSide != 0 ? std::max(turnAfter, 0.0f) : out);
  *at = restPosition_ + forward * straight;
  *heading = 0.0f;
  if (turnSide == 0 || out <= straight || turnRadius <= 0.0f) return;
  const float quarter = turnRadius * 1.5707964f;
  const float round = std::min(out - straight, quarter);
  *heading = round / turnRadius;
  *at += forward * (turnRadius * std::sin(*heading)) +
         side * (turnRadius * (1.0f - std::cos(*heading)));
  const float beyond = out - straight - round;
  *at += (forward * std::cos(*heading) + side * std::sin(*heading)) * beyond;
}

bool TruckTrip::WayBlocked() const {
  const engine::Transform* parent = transform()->parent();
  const glm::vec3 forward = restRotation_ * glm::vec3(0.0f, 0.0f, -1.0f);
  const glm::vec3 side = restRotation_ * glm::vec3(1.0f, 0.0f, 0.0f) * float(turnSide);
  for (const auto& who : keepClear) {
    const engine::Transform* person = who.Get();
    if (!person || !person->gameObject()->activeInHierarchy()) continue;
    const glm::vec3 p = parent ? parent->InverseTransformPoint(person->position()) : person->position();
    for (float out = 0.0f;; out = std::min(out + 0.5f, driveDistance)) {
      glm::vec3 at;
      float heading;
      WayPoint(out, &at, &heading);
      const glm::vec3 ahead = forward * std::cos(heading) + side * std::sin(heading);
      const glm::vec3 across = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), ahead));
      const glm::vec3 d = p - at;
      const float along = glm::dot(d, ahead);
      if (along < bodyFront + clearance && along > -bodyBack - clearance &&
          std::abs(glm::dot(d, across)) < bodyHalfWidth + clearance)
        return true;
      if (out >= driveDistance) break;
    }
  }
  return false;
}

void TruckTrip::Pose(float out) {
  out_ = out;
  engine::Transform* t = transform();
  glm::vec3 at;
  float heading;
  WayPoint(out, &at, &heading);
  t->SetLocalPosition(at);
  // Turning the nose from -z toward +x is a turn about -y.
  t->SetLocalRotation(glm::angleAxis(-heading * float(turnSide), glm::vec3(0.0f, 1.0f, 0.0f)) *
                      restRotation_);
  // A wheel rolls one radian per radius of the way; wheels lie on their side, turning about
  // their own axis (local y).
  const float turn = wheelRadius > 0.0f ? -out / wheelRadius : 0.0f;
  const glm::quat roll = glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f));
  for (std::size_t i = 0; i < wheels.size() && i < wheelRest_.size(); ++i)
    if (engine::Transform* wheel = wheels[i].Get()) wheel->SetLocalRotation(wheelRest_[i] * roll);
}

void TruckTrip::SwingGate(float dt) {
  engine::Transform* g = gate.Get();
  if (!g) return;
  const float target = phase_ == Phase::Parked ? 0.0f : 1.0f;
  if (gateOpen_ == target) return;
  const float step = std::min(1.0f, dt * gateSpeed);
  gateOpen_ += (target - gateOpen_) * step;
  if (std::abs(target - gateOpen_) < 1e-3f) gateOpen_ = target;
  const glm::quat open = engine::Transform::EulerToQuat(gateOpenEuler);
  g->SetLocalRotation(gateRest_ * glm::slerp(glm::quat(1.0f, 0, 0, 0), open, gateOpen_));
}

}  // namespace game
