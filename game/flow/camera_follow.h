#pragma once
// The camera of the factory floor: keeps a fixed, slightly top-down angle and follows the
// player with a short lag, as players of the genre expect. Screen up stays world forward, so a
// drag up walks the player away from the camera.
//
// The point it follows is the target's position held inside the box boundsMin..boundsMax (x and
// z; y is ignored) when clampToBounds is set, so near the edge of a level the camera stops and
// the work stays framed instead of the floor's edge sliding into view.
//
// Near a machine the camera leans toward it: every active focus point within focusRadius of the
// target pulls the followed point toward itself, by up to focusWeight of the way when the target
// stands within focusInnerRadius of it and less the further away it is, so a machine's counters on
// its far side stay on screen while the player works at its near side. The pulls add up smoothly as
// the player walks from one machine to the next.
//
// The camera widens as the factory grows: with growthPoints (the machines unlocks switch on),
// the offset and the bounds ease from offset and boundsMin..boundsMax toward grownOffset and
// grownBoundsMin..grownBoundsMax by the part of them that is on, settling within about growTime
// seconds, so the
// whole working loop stays framed as more of the floor opens. What is on at the first frame
// (a factory restored from a save) is framed at once.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace game {

class CameraFollow : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  glm::vec3 offset{0.0f, 14.0f, -9.0f};
  // Seconds for the camera to close most of the distance (0: locked to the target).
  float followLag = 0.15f;
  bool clampToBounds = false;
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
  std::vector<engine::Ref<engine::Transform>> focusPoints;
  float focusRadius = 6.0f;
  float focusWeight = 0.5f;
  // Within this distance a focus point pulls with the full weight (0: only when stood on), so a
  // player working at one side of a machine has the whole machine framed.
  float focusInnerRadius = 0.0f;
  std::vector<engine::Ref<engine::Transform>> growthPoints;
  glm::vec3 grownOffset{0.0f};
  glm::vec3 grownBoundsMin{0.0f};
  glm::vec3 grownBoundsMax{0.0f};
  float growTime = 1.5f;

  void Start() override;
  void LateUpdate() override;

  // Where the camera wants to be for a target at `targetPosition`: the point leaning toward the
  // focus points near it, clamped, plus the offset. O(focus points).
  glm::vec3 GoalFor(glm::vec3 targetPosition) const;
  // How far the framing has widened, 0 (as at the start) to 1 (every growth point on). O(1).
  float growth() const { return growth_; }

  template <class F>
  static void Describe(F& f) {
    f.Field("target", &CameraFollow::target)
        .Field("offset", &CameraFollow::offset)
        .Field("followLag", &CameraFollow::followLag)
        .Field("clampToBounds", &CameraFollow::clampToBounds)
        .Field("boundsMin", &CameraFollow::boundsMin)
        .Field("boundsMax", &CameraFollow::boundsMax)
        .Field("focusPoints", &CameraFollow::focusPoints)
        .Field("focusRadius", &CameraFollow::focusRadius)
        .Field("focusWeight", &CameraFollow::focusWeight)
        .Field("focusInnerRadius", &CameraFollow::focusInnerRadius)
        .Field("growthPoints", &CameraFollow::growthPoints)
        .Field("grownOffset", &CameraFollow::grownOffset)
        .Field("grownBoundsMin", &CameraFollow::grownBoundsMin)
        .Field("grownBoundsMax", &CameraFollow::grownBoundsMax)
        .Field("growTime", &CameraFollow::growTime);
  }

 private:
  // The part of growthPoints that is on, 0..1 (0 without any). O(growth points).
  float GrowthGoal() const;

  float growth_ = 0.0f;
};

}  // namespace game
