#pragma once
// One entry of a station's upgrade menu: the button that buys, the price label and the mask
// laid over the entry while it cannot be bought. It has no behaviour of its own.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

class UpgradeUI : public engine::Component {
 public:
  // Editor-set.
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> tMP_Text;
  engine::Ref<engine::GameObject> mask;

  // The three parts of the entry (null when unset). O(1).
  engine::Button* Button() const { return button.Get(); }
  engine::Text* TMP_Text() const { return tMP_Text.Get(); }
  engine::GameObject* Mask() const { return mask.Get(); }

  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F& f) {
    f.Field("button", &UpgradeUI::button)
        .Field("tMP_Text", &UpgradeUI::tMP_Text)
        .Field("mask", &UpgradeUI::mask);
  }
};

}  // namespace game
