/*
 * Carries out a component's requests by passing them to its object or to the runtime. Routines and
 * delayed calls are filed with the runtime under the component's instance id, and the calls that
 * stop or cancel all of them find them by that same id. Switching on or off goes through
 * RuntimeActivation.
 */
#include "engine/core/component.h"

#include "engine/core/component_registry.h"
#include "engine/core/runtime.h"
#include "engine/core/runtime_activation.h"
#include "engine/core/transform.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

// Falls back to the general hook, so a watcher that overrides only OnTransformChanged still hears
// of plain moves.
void Component::OnTransformMoved(const glm::vec3& /*origin*/, std::uint32_t /*turnStamp*/) {
  OnTransformChanged(false);
}

// Needs an attached component: unlike transform(), this follows the object pointer without a null
// check.
const std::string& Component::name() const { return gameObject_->name(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

const std::string& Component::TypeName() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  return type_ ? type_->name : none;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before any hook runs, so a hook that reads enabled() sees the new value.
  enabled_ = enabled;
  // On an object that is detached, not live or inactive, only the flag changes.
  if (!gameObject_ || !gameObject_->IsLive() || !gameObject_->activeInHierarchy()) return;
  Runtime& rt = Runtime::Instance();
  if (enabled)
    RuntimeActivation::ActivateComponent(rt, this);
  else
    RuntimeActivation::DeactivateComponent(rt, this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // As the runtime: refused on an inactive object, and once its OnDestroy has begun.
  if (destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy()) return {};
  return Runtime::Instance().routines().Start(GetInstanceID(), std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { Runtime::Instance().routines().Stop(handle); }

void Component::StopAllCoroutines() {
  Runtime::Instance().routines().StopAllOwnedBy(GetInstanceID());
}

DelayedCallHandle Component::Invoke(std::function<void()> fn, float delay) {
  // The 0.0f is the repeat interval: InvokeRepeating passes its rate there, a single call passes
  // zero.
  return Runtime::Instance().delayedCalls().Add(GetInstanceID(), delay, 0.0f, std::move(fn));
}

DelayedCallHandle Component::InvokeRepeating(std::function<void()> fn, float delay, float rate) {
  return Runtime::Instance().delayedCalls().Add(GetInstanceID(), delay, rate, std::move(fn));
}

void Component::CancelInvoke(DelayedCallHandle handle) {
  Runtime::Instance().delayedCalls().Cancel(handle);
}

void Component::CancelInvoke() { Runtime::Instance().delayedCalls().CancelAllOf(GetInstanceID()); }

bool Component::IsInvoking() const {
  return Runtime::Instance().delayedCalls().AnyPendingFor(GetInstanceID());
}

}  // namespace engine
