/*
 * Each call hands one value to the animator and does nothing while the reference is empty, so
 * callers need no check of their own.
 */
#include "game/gameplay/carry/universal_animator.h"

namespace game {

void UniversalAnimator::SetWalkSpeed(float speed) {
  if (!(speed >= 0.0f && speed <= 1.0f)) return;  // also rejects NaN
  if (auto* a = animator.Get()) a->SetFloat("Blend", speed);
}

void UniversalAnimator::IsCarrying(bool isCarrying) {
  if (auto* a = animator.Get()) a->SetLayerWeight(1, isCarrying ? 1.0f : 0.0f);
}

void UniversalAnimator::IsWorking(bool isWorking) {
  if (auto* a = animator.Get()) a->SetBool("IsWorking", isWorking);
}

}  // namespace game
