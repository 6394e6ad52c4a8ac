#pragma once
// AnimatorPose: lets a model show what its figure's animator says, without animation clips.
// It reads one parameter of `animator` (a bool such as "IsOpen" or "IsWorking", or a float
// such as the walk "Blend", clamped to 0..1), eases its own weight toward it at followSpeed per
// second, and poses its object from that weight: the local rotation turns from restEuler to
// activeEuler (a door swinging open), and the object hops by up to bobOffset bobRate times a
// second (a walk bob, a busy worker). A limb swings about its pivot by up to ±swingEuler
// (degrees), swingRate full swings a second at full weight and slower as the weight drops, so a
// figure's arms and legs swing with its speed and come to rest when it stands; swingPhase (a
// part of one swing) sets a limb against the other. The pose is relative to where the object
// stood at Start.
#include <glm/gtc/quaternion.hpp>
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"

namespace game {

class AnimatorPose : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  std::string parameter;
  glm::vec3 restEuler{0.0f};
  glm::vec3 activeEuler{0.0f};
  glm::vec3 bobOffset{0.0f};
  float bobRate = 0.0f;
  float followSpeed = 8.0f;
  glm::vec3 swingEuler{0.0f};
  float swingRate = 0.0f;
  float swingPhase = 0.0f;

  void Start() override;
  void LateUpdate() override;

  // The eased weight of the parameter, 0..1. O(1).
  float weight() const { return weight_; }

  template <class F>
  static void Describe(F& f) {
    f.Field("animator", &AnimatorPose::animator)
        .Field("parameter", &AnimatorPose::parameter)
        .Field("restEuler", &AnimatorPose::restEuler)
        .Field("activeEuler", &AnimatorPose::activeEuler)
        .Field("bobOffset", &AnimatorPose::bobOffset)
        .Field("bobRate", &AnimatorPose::bobRate)
        .Field("followSpeed", &AnimatorPose::followSpeed)
        .Field("swingEuler", &AnimatorPose::swingEuler)
        .Field("swingRate", &AnimatorPose::swingRate)
        .Field("swingPhase", &AnimatorPose::swingPhase);
  }

 private:
  // The parameter's value now, 0..1; 0 when the animator or the parameter is missing. Looked
  // up again only when the animator's values, the animator or the parameter's name changed.
  float Target();
  float LookUpTarget(const engine::Animator* a) const;
  // slerp(rest, active, weight_) with the turns from the Euler angles; worked out again only
  // when the weight or the angles changed (a door at rest, a limb at full stride).
  const glm::quat& BlendedTurn();
  // The limb's turn away from its pose this frame, advancing the swing by dt. O(1).
  glm::quat Swing(float dt);

  glm::vec3 restPosition_{0.0f};
  float weight_ = 0.0f;
  float phase_ = 0.0f;
  float swingCycle_ = 0.0f;

  // What Target last found, and what it was found from.
  float target_ = 0.0f;
  bool targetKnown_ = false;
  engine::ObjectId targetAnimator_;
  std::uint64_t targetStamp_ = 0;
  std::string targetParameter_;
  // What BlendedTurn last worked out, and from what.
  glm::quat blended_{1.0f, 0.0f, 0.0f, 0.0f};
  bool blendedKnown_ = false;
  float blendedWeight_ = 0.0f;
  glm::vec3 blendedRest_{0.0f}, blendedActive_{0.0f};
};

}  // namespace game
