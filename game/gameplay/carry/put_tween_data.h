#pragma once
// How a good flies when machines, carriers and the money pick-up move it: a jump arc or a
// straight move, its duration and ease, and the pause after each move.
#include "engine/tween/ease.h"

namespace game {

struct PutTweenData {
  bool useJump = true;
  float jumpPower = 1.0f;
  float jumpTime = 0.3f;
  engine::Ease ease = engine::Ease::OutQuad;
  float timeInterval = 0.1f;

  template <class F>
  static void Describe(F& f) {
    f.Field("useJump", &PutTweenData::useJump)
        .Field("jumpPower", &PutTweenData::jumpPower)
        .Field("jumpTime", &PutTweenData::jumpTime)
        .Field("ease", &PutTweenData::ease)
        .Field("timeInterval", &PutTweenData::timeInterval);
  }
};

}  // namespace game
