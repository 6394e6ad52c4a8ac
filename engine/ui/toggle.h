#pragma once
// Toggle: an on/off switch. onValueChanged fires only when the value really changes, whether
// by a click or by SetIsOn; SetIsOnWithoutNotify changes it silently (scene files load that
// way). The optional `graphic` (the check mark) is enabled exactly while the toggle is on.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle final : public Selectable {
 public:
  Event<bool> onValueChanged;
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;

  template <class F>
  static void Describe(F& f) {
    Selectable::Describe(f);
    f.Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group)
        .template Property<bool>(
            "isOn", [](const Toggle& t) { return t.isOn(); },
            [](Toggle& t, bool on) { t.SetIsOnWithoutNotify(on); });
  }

  // The current value. O(1).
  bool isOn() const { return isOn_; }
  // Sets the value; on a change updates the check mark, the group, then raises onValueChanged.
  // O(handlers + group size).
  void SetIsOn(bool on);
  // Sets the value without raising onValueChanged (the check mark still follows). O(1).
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEventData& data) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateGraphic();
  ToggleGroup* JoinedGroup();

  bool isOn_ = false;
};

}  // namespace engine
