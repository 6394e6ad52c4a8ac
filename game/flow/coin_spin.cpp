#include "game/flow/coin_spin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void CoinSpin::Start() {
  baseScale_ = transform()->localScale();
}

void CoinSpin::Update() {
  phase_ = std::fmod(phase_ + engine::Time::deltaTime() * spinRate, 1.0f);
  // Edge-on the coin would vanish for a frame; a sliver keeps it in sight.
  float width = std::max(0.15f, std::abs(std::cos(phase_ * 3.14159265f)));
  transform()->SetLocalScale({baseScale_.x * width, baseScale_.y, baseScale_.z});
}

}  // namespace game
