/*
 * Connects two debug panels to the event hub: one holds the menu button, the other a frame-rate
 * label refreshed while shown. Their callbacks keep Ref handles and test them before use.
 */
#include "game/ui/ui_debug.h"

#include <fmt/format.h>

#include "engine/core/time.h"
#include "game/framework/event_manager.h"

namespace game {

void UIDebug::Start() {
  ListenToPlayStates(BV::EEventType::Game_Prepare);
  // ListenToPlayStates does not cover the shop event, so hiding there needs its own listener.
  Listen(BV::EEventType::System_Shop, false);
  engine::Ref<UIDebug> self(this);
  OnClick(m_debugBtn, [self] {
    engine::GameObject* menu = self.Get() ? self->m_debugPanel.Get() : nullptr;
    if (menu) menu->SetActive(!menu->activeSelf());
  });
  if (engine::GameObject* menu = m_debugPanel.Get()) menu->SetActive(false);
}

void UIDebugInfo::Start() {
  BV::EventManager* events = BV::EventManager::Instance();
  if (!events) return;
  engine::Ref<UIDebugInfo> self(this);
  events->AddListener(
      BV::EEventType::Debug_Info,
      [self](const BV::IEvent& evt) {
        UIDebugInfo* info = self.Get();
        if (!info) return false;
        // A missing or non-bool parameter counts as false and hides the readout.
        return evt.Param1As<bool>().value_or(false) ? info->Show(&evt) : info->Hide(&evt);
      },
      gameObject());
}

void UIDebugInfo::Update() {
  if (!IsShow()) return;
  const float time = engine::Time::time();
  if (time <= 0.0f) return;
  // An average since start, not the current rate: 600 frames in 10 seconds give 60.
  m_fps = static_cast<float>(engine::Time::frameCount()) / time;
  if (engine::Text* label = m_fpsTxt.Get()) label->text = fmt::format("{}", m_fps);
}

}  // namespace game
