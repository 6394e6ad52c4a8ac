#pragma once
// RiseIn: a model that grows out of the floor each time it is switched on, so whatever an
// unlock opens visibly rises into place (the unlock's burst plays beside it). It starts `depth`
// below where it stands, squashed to `startScale`, and overshoots a little into its place over
// riseTime seconds. Only the model moves: the machine's colliders and areas are in place at
// once. Costs one transform write a frame while rising, nothing after.
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace game {

class RiseIn : public engine::Component {
 public:
  float depth = 1.2f;
  float startScale = 0.4f;
  float riseTime = 0.55f;

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

  // True while the model is still on its way up. O(1).
  bool rising() const { return elapsed_ < riseTime; }
  // Puts the model in its place at once (a machine put back from the save rose long ago). O(1).
  void SettleInPlace();

  template <class F>
  static void Describe(F& f) {
    f.Field("depth", &RiseIn::depth)
        .Field("startScale", &RiseIn::startScale)
        .Field("riseTime", &RiseIn::riseTime);
  }

 private:
  // Poses the model at `s` of the way up (0 below the floor, 1 in place). O(1).
  void Pose(float s);

  glm::vec3 restPosition_{0.0f};
  glm::vec3 restScale_{1.0f};
  float elapsed_ = 1e9f;
};

}  // namespace game
