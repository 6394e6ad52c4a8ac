#pragma once
// The states of the game shell's state machine.
#include <cstdint>

#include "game/framework/e_event_type.h"

namespace game {

enum class EGameState : std::int32_t {
  None = 0,
  GamePrepare = 1,
  GamePlaying = 2,
  GameWin = 3,
  GameLose = 4,
  Shop = 5,
};

// The value's name ("GamePrepare"), or "Unknown" for a value outside the enumeration. O(1).
constexpr const char* ToString(EGameState state) {
  switch (state) {
    case EGameState::None:
      return "None";
    case EGameState::GamePrepare:
      return "GamePrepare";
    case EGameState::GamePlaying:
      return "GamePlaying";
    case EGameState::GameWin:
      return "GameWin";
    case EGameState::GameLose:
      return "GameLose";
    case EGameState::Shop:
      return "Shop";
  }
  return "Unknown";
}

// The event raised on entering `state`; the numbers match, so None maps to Debug_Info and is
// never raised. O(1).
constexpr BV::EEventType EventOf(EGameState state) {
  return static_cast<BV::EEventType>(static_cast<std::int32_t>(state));
}

}  // namespace game
