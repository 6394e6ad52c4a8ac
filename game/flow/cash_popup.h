#pragma once
// CashPopup: a "+N" that rises over the player and fades each time the gold grows, so every
// cashed bundle is felt where it was picked up. Gains that follow one another within
// mergeTime add up in one popup instead of stacking numbers. It keeps a few world labels of its
// own as hidden children.
#include <cstdint>

#include "engine/base/color.h"
#include "engine/core/component.h"
#include "game/flow/fading_pool.h"

namespace game {

class CashPopup : public engine::Component {
 public:
  float height = 2.6f;     // where a popup starts, over this object
  float rise = 1.4f;       // how far it climbs
  float lifeTime = 0.9f;   // seconds until it is gone
  float mergeTime = 0.3f;  // gains closer than this share a popup
  int fontSize = 52;
  engine::Color color{1.0f, 0.84f, 0.3f, 1.0f};

  void Start() override;
  void LateUpdate() override;

  // Popups started since Start. O(1).
  int popupCount() const { return started_; }

  template <class F>
  static void Describe(F& f) {
    f.Field("height", &CashPopup::height)
        .Field("rise", &CashPopup::rise)
        .Field("lifeTime", &CashPopup::lifeTime)
        .Field("mergeTime", &CashPopup::mergeTime)
        .Field("fontSize", &CashPopup::fontSize)
        .Field("color", &CashPopup::color);
  }

 private:
  // The gold now, or -1 without a gold counter.
  static std::int64_t Gold();
  void Show(std::int64_t gain);
  void Pose(engine::GameObject& popup, float s) const;

  FadingPool popups_;
  std::int64_t lastGold_ = -1;
  int started_ = 0;
};

}  // namespace game
