#pragma once
// Hides a mask object whenever its own object is enabled (a page that opens starts unmasked).
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class HideMask : public engine::Component {
 public:
  // Editor-set.
  engine::Ref<engine::GameObject> mask;

  // Deactivates the mask. O(1).
  void OnEnable() override;
  bool WantsUpdates() const override { return false; }

  template <class F>
  static void Describe(F& f) {
    f.Field("mask", &HideMask::mask);
  }
};

}  // namespace game
