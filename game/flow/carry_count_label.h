#pragma once
// CarryCountLabel: over a carrier whose hands are full, the count it carries ("8/8") just
// above the top of its stack; hidden while there is room. Sits on a world Text.
#include "engine/core/component.h"
#include "game/gameplay/carry/collector.h"

namespace game {

class CarryCountLabel : public engine::Component {
 public:
  engine::Ref<Collector> collector;
  float baseHeight = 1.6f;      // over the carrier with empty hands
  float heightPerItem = 0.32f;  // the stack's spacing

  void LateUpdate() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("collector", &CarryCountLabel::collector)
        .Field("baseHeight", &CarryCountLabel::baseHeight)
        .Field("heightPerItem", &CarryCountLabel::heightPerItem);
  }

 private:
  int shownCount_ = -1;
};

}  // namespace game
