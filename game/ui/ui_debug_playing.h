#pragma once
// The debug menu's play tools: win, lose and +1000 coins at once, the frame-rate readout, a
// letterboxed screen shape for every camera, and the joystick on or off.
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace game {

class UIDebugPlaying : public engine::Component {
 public:
  engine::Ref<engine::Button> m_winBtn;
  engine::Ref<engine::Button> m_loseBtn;
  engine::Ref<engine::Button> m_addCoinBtn;
  engine::Ref<engine::Toggle> m_showInfoTog;
  engine::Ref<engine::Toggle> m_screenScaleTog;
  engine::Ref<engine::Toggle> m_joystickTog;
  // The simulated screen shape, width : height.
  float m_screenW = 4.0f;
  float m_screenH = 5.0f;

  // Attaches the buttons and toggles, then sets the joystick toggle from the joystick.
  void Start() override;
  bool WantsUpdates() const override { return false; }

  // Flips every camera between the full screen and the letterboxed m_screenW:m_screenH shape.
  // O(cameras).
  void ToggleScreenShape() const;

  template <class F>
  static void Describe(F& f) {
    f.Field("m_winBtn", &UIDebugPlaying::m_winBtn)
        .Field("m_loseBtn", &UIDebugPlaying::m_loseBtn)
        .Field("m_addCoinBtn", &UIDebugPlaying::m_addCoinBtn)
        .Field("m_showInfoTog", &UIDebugPlaying::m_showInfoTog)
        .Field("m_screenScaleTog", &UIDebugPlaying::m_screenScaleTog)
        .Field("m_joystickTog", &UIDebugPlaying::m_joystickTog)
        .Field("m_screenW", &UIDebugPlaying::m_screenW)
        .Field("m_screenH", &UIDebugPlaying::m_screenH);
  }

 private:
  void OnJoystickToggled(bool on) const;
};

}  // namespace game
