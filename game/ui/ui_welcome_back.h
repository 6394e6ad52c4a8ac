#pragma once
// The welcome-back panel: when the player returns to a level whose hired workers earned gold
// while the game was closed or in the background, a card shows the time away and the gold
// with a Collect button, which pays it into the counter once and closes the card.
#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/ui_base_panel.h"

namespace game {

class UIWelcomeBack : public UIBasePanel {
 public:
  // Editor-set.
  engine::Ref<engine::Text> m_timeTxt;
  engine::Ref<engine::Text> m_goldTxt;
  engine::Ref<engine::Button> m_collectBtn;

  // Connects the Collect button.
  void Start() override;
  // Shows the card while an earning waits and hides it once collected. O(1) a frame; the
  // labels are written only when the card opens.
  void Update() override;
  bool WantsUpdates() const override { return true; }

  template <class F>
  static void Describe(F& f) {
    UIBasePanel::Describe(f);
    f.Field("m_timeTxt", &UIWelcomeBack::m_timeTxt)
        .Field("m_goldTxt", &UIWelcomeBack::m_goldTxt)
        .Field("m_collectBtn", &UIWelcomeBack::m_collectBtn);
  }

 private:
  // Writes the labels and shows the card.
  void Open();

  std::int32_t shownGold_ = 0;  // the gold the labels show
};

}  // namespace game
