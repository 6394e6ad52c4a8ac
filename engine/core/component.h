#pragma once
// Component: behaviour attached to a GameObject, driven by lifecycle hooks.
//
// Hook order (see runtime.h for the frame): Awake once when the object first becomes active in a
// live scene (even if the component is disabled), then OnEnable if enabled; Start once before the
// first Update; Update / LateUpdate every frame while enabled and active; OnDisable when disabled
// or deactivated; OnDestroy once when destroyed (only if Awake ran).
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/delayed_calls.h"
#include "engine/routine/routine.h"

namespace engine {

class GameObject;
class Transform;
struct ComponentType;
class Collider;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  // The object this component is attached to (never null for a live component).
  GameObject* gameObject() const { return gameObject_; }
  // The object's transform.
  Transform* transform() const;
  // The object's name.
  const std::string& name() const;
  // True when the object's tag equals `tag`.
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  // Enables or disables the component (OnEnable / OnDisable when the object is active).
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // The registered type name ("PlayerMove2"); empty for unregistered types.
  const std::string& TypeName() const;

  // First component of type T on the same object, or null. O(components).
  template <class T>
  T* GetComponent() const;

  // Starts a routine owned by this component; it runs at once to its first wait.
  RoutineHandle StartCoroutine(Routine routine);
  // Stops one routine started here (or anywhere; handles are global).
  void StopCoroutine(RoutineHandle handle);
  // Stops every routine this component owns.
  void StopAllCoroutines();
  // Calls `fn` after `delay` seconds of scaled time (0: next frame).
  DelayedCallHandle Invoke(std::function<void()> fn, float delay);
  // Calls `fn` after `delay`, then every `rate` seconds until cancelled.
  DelayedCallHandle InvokeRepeating(std::function<void()> fn, float delay, float rate);
  // Cancels one delayed call, or all of this component's when no handle is given.
  void CancelInvoke(DelayedCallHandle handle);
  void CancelInvoke();
  // True when this component has any delayed call pending.
  bool IsInvoking() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // Physics notifications (delivered by the physics world).
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

  // For engine components watching their transform (Transform::AddWatcher): the world pose of
  // the object changed (`reparented`: its place in the hierarchy did). Called from inside a
  // transform setter: note the change, change nothing.
  virtual void OnTransformChanged(bool /*reparented*/) {}
  // The same when only the world origin moved and the world pose is current, as after a leaf's
  // move: `origin` is the new world origin, `turnStamp` the transform's turnStamp(). Defined
  // out of line, so a setter's call of it stays one plain indirect call rather than a guess at
  // this default with a second call behind it.
  virtual void OnTransformMoved(const glm::vec3& origin, std::uint32_t turnStamp);

  // False for components the frame loop never updates (Transform and data-only types).
  virtual bool WantsUpdates() const { return true; }

 private:
  friend class GameObject;
  friend class Runtime;
  friend class ComponentRegistry;

  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;  // set when the registry made it
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and no OnDisable since
  bool startQueued_ = false;
  bool destroyed_ = false;
  std::size_t updateSlot_ = static_cast<std::size_t>(-1);
};

}  // namespace engine

#include "engine/core/game_object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
}  // namespace engine
