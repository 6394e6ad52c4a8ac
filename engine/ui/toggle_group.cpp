/*
 * Holds the registered toggles and switches the others off when one goes on.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  for (auto& t : toggles_)
    if (t.Get() == toggle) return;
  toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // Also drops entries whose toggle no longer exists.
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  auto snapshot = toggles_;  // handlers may change the group
  for (auto& ref : snapshot) {
    Toggle* t = ref.Get();
    // Switching off never calls back into NotifyToggleOn, so this cannot recurse through the
    // group.
    if (t && t != toggle && t->isOn()) t->SetIsOn(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) {
    return t && t->isActiveAndEnabled() && t->isOn();
  });
}

}  // namespace engine
