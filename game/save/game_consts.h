#pragma once
// IDs the game refers to by name: the first level and the two currencies.
#include <cstdint>

namespace game {

struct GameConsts {
  static constexpr std::int32_t LevelFirst = 3010101;  // the current level of a new save
  static constexpr std::int32_t Coin = 2010101;        // the gold counter's money
  static constexpr std::int32_t Diamond = 2010102;
};

}  // namespace game
