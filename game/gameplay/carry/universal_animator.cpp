#include "game/gameplay/carry/universal_animator.h"

namespace game {

void UniversalAnimator::SetWalkSpeed(float speed) {
  if (!(speed >= 0.0f && speed <= 1.0f)) return;  // also rejects NaN
  engine::Animator* a = animator.Get();
  if (!a) return;
  // A speed set again as it was is no change (a standing figure is told 0 every frame).
  if (a->HasParameter("Blend", engine::AnimatorParameterType::Float) &&
      a->GetFloat("Blend") == speed)
    return;
  a->SetFloat("Blend", speed);
}

void UniversalAnimator::IsCarrying(bool isCarrying) {
  if (auto* a = animator.Get()) a->SetLayerWeight(1, isCarrying ? 1.0f : 0.0f);
}

void UniversalAnimator::IsWorking(bool isWorking) {
  engine::Animator* a = animator.Get();
  if (!a) return;
  // Told every frame by its machine: set only when it changes.
  if (a->HasParameter("IsWorking", engine::AnimatorParameterType::Bool) &&
      a->GetBool("IsWorking") == isWorking)
    return;
  a->SetBool("IsWorking", isWorking);
}

}  // namespace game
