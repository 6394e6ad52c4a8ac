#pragma once
// TruckTrip: a truck's model drives off with its load and backs in again empty. Each time the
// door's bool (`door`'s `parameter`, "IsOpen") goes from open to shut, the truck has loaded every
// box it was given; after departDelay seconds the object (the truck's body, door and wheels)
// pulls away along its forward (local -z) over driveTime: straight for turnAfter units, then
// round a quarter circle of turnRadius toward its +x (turnSide 1) or -x (-1), then straight on,
// driveDistance units of way in all (turnSide 0: straight the whole way). It waits awayTime out
// of sight and backs into its place along the same way over returnTime. While it is away a
// `gate` (the barrier of the opening it leaves through) stands turned by gateOpenEuler.
//
// It keeps its place while one of `keepClear` (the player) stands where its body would pass
// (its footprint, bodyFront ahead and bodyBack behind its middle, bodyHalfWidth to each side,
// and `clearance` more), and stays away while one stands in the way back, so it never drives
// through anybody on its own. A door that opens again meanwhile (boxes brought while the truck
// is away) calls it back at once, whoever stands in the way: from wherever it is on the way it backs in, over the part of returnTime its distance
// asks, so the boxes and the money bundles the producer shows at the truck's place find it
// there. Only the model moves: the truck's collider, areas and loading point stay, so the game
// plays the same with the model anywhere. Costs a parameter check a frame when parked with the
// gate shut, one transform write per wheel while driving and one for the gate while it swings,
// and a look along the way (about two points a unit) for each of keepClear while it waits to go
// or to come back.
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
  float returnTime = 0.7f;
  float turnAfter = 0.0f;
  float turnRadius = 3.0f;
  int turnSide = 0;
  std::vector<engine::Ref<engine::Transform>> wheels;
  float wheelRadius = 0.5f;
  std::vector<engine::Ref<engine::Transform>> keepClear;
  float bodyFront = 2.65f;
  float bodyBack = 2.35f;
  float bodyHalfWidth = 1.3f;
  float clearance = 0.4f;
  engine::Ref<engine::Transform> gate;
  glm::vec3 gateOpenEuler{0.0f};
  float gateSpeed = 8.0f;  // how fast the gate swings: the part of the way left closed a second

  void Start() override;
  void LateUpdate() override;

  // Whether the model is away from its place or about to leave. O(1).
  bool onTrip() const { return phase_ != Phase::Parked; }
  // Trips started since Start. O(1).
  int tripCount() const { return trips_; }
  // How far the model is along its way from its place, in units. O(1).
  float wayOut() const { return out_; }

  template <class F>
  static void Describe(F& f) {
    f.Field("door", &TruckTrip::door)
        .Field("parameter", &TruckTrip::parameter)
        .Field("departDelay", &TruckTrip::departDelay)
        .Field("driveDistance", &TruckTrip::driveDistance)
        .Field("driveTime", &TruckTrip::driveTime)
        .Field("awayTime", &TruckTrip::awayTime)
        .Field("returnTime", &TruckTrip::returnTime)
        .Field("turnAfter", &TruckTrip::turnAfter)
        .Field("turnRadius", &TruckTrip::turnRadius)
        .Field("turnSide", &TruckTrip::turnSide)
        .Field("wheels", &TruckTrip::wheels)
        .Field("wheelRadius", &TruckTrip::wheelRadius)
        .Field("keepClear", &TruckTrip::keepClear)
        .Field("bodyFront", &TruckTrip::bodyFront)
        .Field("bodyBack", &TruckTrip::bodyBack)
        .Field("bodyHalfWidth", &TruckTrip::bodyHalfWidth)
        .Field("clearance", &TruckTrip::clearance)
        .Field("gate", &TruckTrip::gate)
        .Field("gateOpenEuler", &TruckTrip::gateOpenEuler)
        .Field("gateSpeed", &TruckTrip::gateSpeed);
  }

 private:
  enum class Phase { Parked, Waiting, Leaving, Away, Returning };

  // The door's bool now; false when the animator or the parameter is missing. O(1).
  bool DoorOpen() const;
  // Where the model's middle is and how far it has turned (radians) `out` units along its way,
  // in its parent's frame. O(1).
  void WayPoint(float out, glm::vec3* at, float* heading) const;
  // Whether one of keepClear stands where the body would pass on its way. O(keepClear × way).
  bool WayBlocked() const;
  // Moves the model `out` units along its way from its place and turns the wheels to match.
  // O(wheels).
  void Pose(float out);
  // Moves to `next` with its clock at zero. O(1).
  void Enter(Phase next);
  // Starts backing in from where the model is now. O(1).
  void Recall();
  // Swings the gate toward open while the truck is out, toward shut once it is parked. O(1).
  void SwingGate(float dt);

  glm::vec3 restPosition_{0.0f};
  glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<glm::quat> wheelRest_;
  glm::quat gateRest_{1.0f, 0.0f, 0.0f, 0.0f};
  float gateOpen_ = 0.0f;  // 0 shut .. 1 open
  Phase phase_ = Phase::Parked;
  float elapsed_ = 0.0f;
  float out_ = 0.0f;
  float returnFrom_ = 0.0f;
  bool wasOpen_ = false;
  int trips_ = 0;
};

}  // namespace game
