#pragma once
// LabelSwap: a world counter that gives its place to another label while that one is shown,
// so a machine's "MAX" stands where its count stood instead of lying over the digits.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

class LabelSwap : public engine::Component {
 public:
  engine::Ref<engine::GameObject> replacement;

  void LateUpdate() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("replacement", &LabelSwap::replacement);
  }
};

}  // namespace game
