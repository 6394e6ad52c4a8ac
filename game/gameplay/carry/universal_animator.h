#pragma once
// The thin animation front shared by the player, the hired workers and the worker figure at a
// package producer's table: the walk blend "Blend", the work loop "IsWorking" and the carrying
// pose on animation layer 1.
#include "engine/anim/animator.h"
#include "engine/core/component.h"

namespace game {

class UniversalAnimator : public engine::Component {
 public:
  // Editor-set: the figure's animation controller.
  engine::Ref<engine::Animator> animator;

  // Sets "Blend" to `speed` when it lies in 0..1 and differs from it; other values are
  // ignored. O(1).
  void SetWalkSpeed(float speed);
  // Layer 1 (the carrying pose) fully on or off. O(1).
  void IsCarrying(bool isCarrying);
  // Sets the bool parameter "IsWorking" when it differs. O(1).
  void IsWorking(bool isWorking);

  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F& f) {
    f.Field("animator", &UniversalAnimator::animator);
  }
};

}  // namespace game
