#pragma once
// TruckTrip: a truck's model drives off with its load and backs in again empty. Each time the
// door's bool (`door`'s `parameter`, "IsOpen") goes from open to shut, the truck has loaded every
// box it was given; after departDelay seconds the object (the truck's body, door and wheels)
// pulls away along its forward (local -z) by driveDistance over driveTime, waits awayTime out of
// sight and backs into its place over driveTime again, the `wheels` turning with the way
// travelled. A door that opens again meanwhile does not cut the trip short: the trip ends where
// it started. Only the model moves: the truck's collider, areas and loading point stay, so the
// game plays the same with the model anywhere. Costs a parameter check a frame when parked, and
// one transform write per wheel while driving.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace game {

class TruckTrip : public engine::Component {
 public:
  engine::Ref<engine::Animator> door;
  std::string parameter = "IsOpen";
  float departDelay = 0.4f;
  float driveDistance = 9.0f;
  float driveTime = 0.9f;
  float awayTime = 0.4f;
  std::vector<engine::Ref<engine::Transform>> wheels;
  float wheelRadius = 0.5f;

  void Start() override;
  void LateUpdate() override;

  // Whether the model is away from its place or about to leave. O(1).
  bool onTrip() const { return phase_ != Phase::Parked; }
  // Trips started since Start. O(1).
  int tripCount() const { return trips_; }

  template <class F>
  static void Describe(F& f) {
    f.Field("door", &TruckTrip::door)
        .Field("parameter", &TruckTrip::parameter)
        .Field("departDelay", &TruckTrip::departDelay)
        .Field("driveDistance", &TruckTrip::driveDistance)
        .Field("driveTime", &TruckTrip::driveTime)
        .Field("awayTime", &TruckTrip::awayTime)
        .Field("wheels", &TruckTrip::wheels)
        .Field("wheelRadius", &TruckTrip::wheelRadius);
  }

 private:
  enum class Phase { Parked, Waiting, Leaving, Away, Returning };

  // The door's bool now; false when the animator or the parameter is missing. O(1).
  bool DoorOpen() const;
  // Moves the model `out` units along its forward from its place and turns the wheels to
  // match. O(wheels).
  void Pose(float out);
  // Moves to `next` with its clock at zero. O(1).
  void Enter(Phase next);

  glm::vec3 restPosition_{0.0f};
  std::vector<glm::quat> wheelRest_;
  Phase phase_ = Phase::Parked;
  float elapsed_ = 0.0f;
  bool wasOpen_ = false;
  int trips_ = 0;
};

}  // namespace game
