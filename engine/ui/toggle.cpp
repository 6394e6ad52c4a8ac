#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  UpdateGraphic();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  // The others go off first, so listeners of this toggle already see a consistent group.
  if (on)
    if (ToggleGroup* g = JoinedGroup()) g->NotifyToggleOn(this);
  onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData& /*data*/) {
  ToggleGroup* g = JoinedGroup();
  if (isOn_ && g && !g->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  JoinedGroup();
  UpdateGraphic();
}

ToggleGroup* Toggle::JoinedGroup() {
  // Code may set `group` after the toggle was enabled: join on first use as well.
  ToggleGroup* g = group.Get();
  if (g && isActiveAndEnabled()) g->RegisterToggle(this);
  return g;
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group.Get()) g->UnregisterToggle(this);
}

void Toggle::UpdateGraphic() {
  if (Graphic* mark = graphic.Get()) mark->SetEnabled(isOn_);
}

}  // namespace engine
