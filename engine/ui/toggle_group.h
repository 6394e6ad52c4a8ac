#pragma once
// ToggleGroup: at most one of its toggles is on. Turning one on turns the others off (each
// notifies). Unless allowSwitchOff, clicking the toggle that is on leaves it on. A group does
// not repair its starting state: a scene that switches two of its toggles on keeps both on
// until one of them is turned on again.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff = false;

  template <class F>
  static void Describe(F& f) {
    f.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  }

  // Adds a toggle (done by the toggle when it is enabled); twice is once. O(toggles).
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Turns every other registered toggle off, with notification. O(toggles).
  void NotifyToggleOn(Toggle* toggle);
  // True when any registered, enabled toggle is on. O(toggles).
  bool AnyTogglesOn() const;

  bool WantsUpdates() const override { return false; }

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
