/*
 * Connects the debug menu's buttons and toggles to the running game. Wins and losses go through
 * GameController, coins through the helper shared with the playing panel, and the readout through
 * a Debug_Info event, so this component needs no link to the panel that shows it. The screen shape
 * and joystick are changed directly on the objects found at the time of the click.
 */
#include "game/ui/ui_debug_playing.h"

#include "engine/core/find.h"
#include "engine/core/screen.h"
#include "engine/graphics/camera.h"
#include "game/flow/game_controller.h"
#include "game/framework/event_manager.h"
#include "game/framework/game_event.h"
#include "game/gameplay/carry/joy_stick.h"
#include "game/ui/ui_game_panels.h"

namespace game {
namespace {

// Exact float comparison works here because the restoring branch of ToggleScreenShape writes these
// same literal values.
bool IsFullScreen(const engine::Rect& r) {
  return r.x == 0.0f && r.y == 0.0f && r.width == 1.0f && r.height == 1.0f;
}

// Attaches `action` to a button, skipped once `owner` is gone.
template <class Action>
void OnClick(engine::Button* button, engine::Ref<UIDebugPlaying> owner, Action action) {
  if (!button) return;
  button->onClick.AddListener([owner, action] {
    if (owner.Get()) action();
  });
}

}  // namespace

void UIDebugPlaying::Start() {
  engine::Ref<UIDebugPlaying> self(this);
  OnClick(m_winBtn.Get(), self, [] { GameController::ChangeStateIfRunning(EGameState::GameWin); });
  OnClick(m_loseBtn.Get(), self,
          [] { GameController::ChangeStateIfRunning(EGameState::GameLose); });
  OnClick(m_addCoinBtn.Get(), self, [] { ChangeCoins(1000); });
  if (engine::Toggle* info = m_showInfoTog.Get()) {
    info->onValueChanged.AddListener([self](bool on) {
      if (!self.Get()) return;
      // The flag must stay a bool as the first parameter, since UIDebugInfo reads it with
      // Param1As<bool>.
      if (BV::EventManager* events = BV::EventManager::Instance())
        events->TriggerEvent(BV::GameEvent(BV::EEventType::Debug_Info, on));
    });
  }
  if (engine::Toggle* shape = m_screenScaleTog.Get()) {
    // The toggle's value is ignored: the cameras' present rects decide which way the shape flips.
    shape->onValueChanged.AddListener([self](bool) {
      if (const UIDebugPlaying* tools = self.Get()) tools->ToggleScreenShape();
    });
  }
  if (engine::Toggle* joystick = m_joystickTog.Get()) {
    joystick->onValueChanged.AddListener([self](bool on) {
      if (const UIDebugPlaying* tools = self.Get()) tools->OnJoystickToggled(on);
    });
    if (const JoyStick* stick = engine::FindObjectOfType<JoyStick>(true))
      joystick->SetIsOn(stick->Initialized());
  }
}

void UIDebugPlaying::ToggleScreenShape() const {
  const float aspect =
      static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  // Height as a fraction of the screen: at 1080 by 1920 the aspect is 0.5625, so 4:5 gives h = 5 *
  // 0.5625 / 4, about 0.70, with bars of about 0.15 above and below.
  const float h = m_screenH * aspect / m_screenW;
  for (engine::Camera* camera : engine::Camera::allCameras()) {
    if (IsFullScreen(camera->rect)) {
      camera->rect = engine::Rect{0.0f, (1.0f - h) * 0.5f, 1.0f, h};
    } else {
      camera->rect = engine::Rect{0.0f, 0.0f, 1.0f, 1.0f};
    }
  }
}

void UIDebugPlaying::OnJoystickToggled(bool on) const {
  // Switching off leaves the stick's object inactive, so this search has to reach inactive objects
  // for a later switch on.
  JoyStick* stick = engine::FindObjectOfType<JoyStick>(true);
  if (!stick) return;
  if (on) {
    stick->Register();
  } else {
    stick->Cancel();
    stick->gameObject()->SetActive(false);
  }
}

}  // namespace game
