#pragma once
// The tester's corner of the UI scene: UIDebug (a button that opens and closes the debug menu,
// shown only while preparing) and UIDebugInfo (a frame-rate readout switched by Debug_Info).
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/ui_base_panel.h"

namespace game {

class UIDebug : public UIBasePanel {
 public:
  engine::Ref<engine::GameObject> m_debugPanel;  // the debug menu
  engine::Ref<engine::Button> m_debugBtn;        // opens and closes the menu

  // Listeners, the button, and the menu starts closed.
  void Start() override;
  template <class F>
  static void Describe(F& f) {
    UIBasePanel::Describe(f);
    f.Field("m_debugPanel", &UIDebug::m_debugPanel).Field("m_debugBtn", &UIDebug::m_debugBtn);
  }
};

class UIDebugInfo : public UIBasePanel {
 public:
  engine::Ref<engine::Text> m_fpsTxt;
  float m_fps = 0.0f;  // frames since start / game time since start

  // Shows on Debug_Info with a true first parameter, hides otherwise.
  void Start() override;
  // While shown: recomputes the rate and writes it to the label. O(1).
  void Update() override;
  bool WantsUpdates() const override { return true; }
  template <class F>
  static void Describe(F& f) {
    UIBasePanel::Describe(f);
    f.Field("m_fpsTxt", &UIDebugInfo::m_fpsTxt).Field("m_fps", &UIDebugInfo::m_fps);
  }
};

}  // namespace game
