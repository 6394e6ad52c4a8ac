#pragma once
// IDs the game refers to by name: the first level, the two currencies and the entries of the
// GAME_CONSTANT table the code reads.
#include <cstdint>

namespace game {

struct GameConsts {
  static constexpr std::int32_t LevelFirst = 3010101;  // the current level of a new save
  static constexpr std::int32_t Coin = 2010101;        // the gold counter's money
  static constexpr std::int32_t Diamond = 2010102;
  // GAME_CONSTANT entries: the most seconds away that earn gold (7200 without the table), and
  // the fewest (60).
  static constexpr std::int32_t AwayCapSeconds = 1010101;
  static constexpr std::int32_t AwayMinSeconds = 1010102;
};

}  // namespace game
