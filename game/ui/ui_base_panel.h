#pragma once
// The base of the screen panels: a visual root shown and hidden in answer to the game-state
// events. The panel component itself stays active, so it keeps hearing events while hidden.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/framework/e_event_type.h"
#include "game/framework/i_event.h"

namespace game {

class UIBasePanel : public engine::Component {
 public:
  // The visual root (editor-set).
  engine::Ref<engine::GameObject> m_uiRoot;

  // Activates the root (a warning without one), then OnShowed. Returns true. O(root's subtree).
  bool Show(const BV::IEvent* evt);
  // Deactivates the root (a warning without one), then OnHided. Returns true. O(root's subtree).
  bool Hide(const BV::IEvent* evt);
  // Whether the root is active. O(1).
  bool IsShow() const;

  virtual void OnShowed(const BV::IEvent* /*evt*/) {}
  virtual void OnHided(const BV::IEvent* /*evt*/) {}

  // The root starts hidden.
  void Awake() override;
  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F& f) {
    f.Field("m_uiRoot", &UIBasePanel::m_uiRoot);
  }

 protected:
  // Registers Show (show true) or Hide for `key` with the event hub, owned by this object so the
  // registration ends with the UI scene. Before the first frame only.
  void Listen(BV::EEventType key, bool show);
  // Listen: Show on `shownOn`, Hide on the other play states' events (prepare, playing, win,
  // lose).
  void ListenToPlayStates(BV::EEventType shownOn);
  // Attaches `action` to the button's clicks; the action is skipped once this panel is gone.
  void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> action);
};

}  // namespace game
