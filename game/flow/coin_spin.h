#pragma once
// CoinSpin: a screen coin that turns about its upright axis while it flies, as a coin tossed
// toward the counter would: its rectangle narrows and widens spinRate times a second.
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace game {

class CoinSpin : public engine::Component {
 public:
  float spinRate = 2.5f;

  void Start() override;
  void Update() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("spinRate", &CoinSpin::spinRate);
  }

 private:
  glm::vec3 baseScale_{1.0f};
  float phase_ = 0.0f;
};

}  // namespace game
