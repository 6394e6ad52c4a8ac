/*
 * Shows and hides a panel by switching its root object on and off, then calling the OnShowed or
 * OnHided hook. Listen ties an event to one of the two, and ListenToPlayStates uses it to show a
 * panel in a single play state.
 */
#include "game/ui/ui_base_panel.h"

#include "game/framework/debugger.h"
#include "game/framework/event_manager.h"

namespace game {

bool UIBasePanel::Show(const BV::IEvent* evt) {
  if (engine::GameObject* root = m_uiRoot.Get()) {
    root->SetActive(true);
  } else {
    BV::Debugger::LogWarning("[Brenvo] ui root is null!");
  }
  // Runs even when the root is missing, so a hook must not assume that something is visible.
  OnShowed(evt);
  return true;
}

bool UIBasePanel::Hide(const BV::IEvent* evt) {
  if (engine::GameObject* root = m_uiRoot.Get()) {
    root->SetActive(false);
  } else {
    BV::Debugger::LogWarning("[UIBase] ui root is null!");
  }
  OnHided(evt);
  return true;
}

bool UIBasePanel::IsShow() const {
  const engine::GameObject* root = m_uiRoot.Get();
  return root && root->activeSelf();
}

void UIBasePanel::Awake() {
  // Panels start hidden. This bypasses Hide, so OnHided does not run.
  if (engine::GameObject* root = m_uiRoot.Get()) root->SetActive(false);
}

void UIBasePanel::Listen(BV::EEventType key, bool show) {
  BV::EventManager* events = BV::EventManager::Instance();
  if (!events) return;
  engine::Ref<UIBasePanel> self(this);
  events->AddListener(
      key,
      [self, show](const BV::IEvent& evt) {
        UIBasePanel* panel = self.Get();
        // The reference is resolved at each event, so a panel that no longer exists is skipped.
        if (!panel) return false;
        return show ? panel->Show(&evt) : panel->Hide(&evt);
      },
      gameObject());
}

void UIBasePanel::ListenToPlayStates(BV::EEventType shownOn) {
  using BV::EEventType;
  // With Game_Win as shownOn, that event shows the panel and the other three hide it.
  for (EEventType key : {EEventType::Game_Prepare, EEventType::Game_Playing, EEventType::Game_Win,
                         EEventType::Game_Lose})
    Listen(key, key == shownOn);
}

void UIBasePanel::OnClick(const engine::Ref<engine::Button>& button, std::function<void()> action) {
  engine::Button* target = button.Get();
  if (!target) return;
  engine::Ref<UIBasePanel> self(this);
  target->onClick.AddListener([self, action = std::move(action)] {
    // Checked at click time, because the action may use a panel that is gone by then.
    if (self.Get()) action();
  });
}

}  // namespace game
