#include "game/gameplay/carry/universal_animator.h"

namespace game {
namespace {

// Sets an animator parameter only when it differs from what the animator holds: its owners tell
// it every frame (a standing figure 0, a machine whether it works), and a value set again as it
// was is no change. A parameter the animator lacks goes to the setter as before.
void SetIfChanged(engine::Animator& a, std::string_view name, float value) {
  if (a.HasParameter(name, engine::AnimatorParameterType::Float) && a.GetFloat(name) == value)
    return;
  a.SetFloat(name, value);
}

void SetIfChanged(engine::Animator& a, std::string_view name, bool value) {
  if (a.HasParameter(name, engine::AnimatorParameterType::Bool) && a.GetBool(name) == value) return;
  a.SetBool(name, value);
}

}  // namespace

void UniversalAnimator::SetWalkSpeed(float speed) {
  if (!(speed >= 0.0f && speed <= 1.0f)) return;  // also rejects NaN
  if (engine::Animator* a = animator.Get()) SetIfChanged(*a, "Blend", speed);
}

void UniversalAnimator::IsCarrying(bool isCarrying) {
  if (auto* a = animator.Get()) a->SetLayerWeight(1, isCarrying ? 1.0f : 0.0f);
}

void UniversalAnimator::IsWorking(bool isWorking) {
  if (engine::Animator* a = animator.Get()) SetIfChanged(*a, "IsWorking", isWorking);
}

}  // namespace game
