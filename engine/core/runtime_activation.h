#pragma once
// The runtime's activation plumbing: how objects, components, scenes and copies made by
// Instantiate go live, turn on and off, and leave. Private to engine/core (the folder rules
// refuse it anywhere else); everyone else activates through GameObject::SetActive,
// Component::SetEnabled, scene loads and Instantiate. Each call costs what it activates.
#include "engine/core/runtime.h"

namespace engine {

class RuntimeActivation {
 public:
  // Files a component of a live object in the update list. O(1).
  static void RegisterLiveComponent(Runtime& rt, Component* c) { rt.RegisterLiveComponent(c); }
  // Runs the hooks of objects that turned on (Awake, OnEnable) and off (OnDisable).
  static void HandleActivation(Runtime& rt, const ActivationList& turnedOn,
                               const ActivationList& turnedOff) {
    rt.HandleActivation({turnedOn.data(), turnedOn.size()}, {turnedOff.data(), turnedOff.size()});
  }
  // OnEnable (and Awake first, once) for a component that became enabled.
  static void ActivateComponent(Runtime& rt, Component* c) { rt.ActivateComponent(c); }
  // OnDisable for a component that became disabled.
  static void DeactivateComponent(Runtime& rt, Component* c) { rt.DeactivateComponent(c); }
  // Makes a detached tree live: registers components, runs activation hooks if active.
  static void MakeLive(Runtime& rt, GameObject* root) { rt.MakeLive(root); }
};

}  // namespace engine
