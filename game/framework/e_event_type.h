/*
 * Gives the event hub's integer keys fixed names and turns a key back into text; the hub's
 * overloads cast these values to int32 before any lookup.
 */
#pragma once
// The keys of the game's events.
#include <cstdint>

namespace BV {

enum class EEventType : std::int32_t {
  Debug_Info = 0,
  Game_Prepare = 1,
  Game_Playing = 2,
  Game_Win = 3,
  Game_Lose = 4,
  System_Shop = 5,
  Logic_AddItem = 6,
  Logic_ReduceItem = 7,
};

// The value's name ("Game_Playing"), or "Unknown".
constexpr const char* ToString(EEventType type) {
  switch (type) {
    case EEventType::Debug_Info:
      return "Debug_Info";
    case EEventType::Game_Prepare:
      return "Game_Prepare";
    case EEventType::Game_Playing:
      return "Game_Playing";
    case EEventType::Game_Win:
      return "Game_Win";
    case EEventType::Game_Lose:
      return "Game_Lose";
    case EEventType::System_Shop:
      return "System_Shop";
    case EEventType::Logic_AddItem:
      return "Logic_AddItem";
    case EEventType::Logic_ReduceItem:
      return "Logic_ReduceItem";
  }
  // Reached by a value cast from an integer outside the list, such as 8, which the enum's fixed
  // underlying type permits.
  return "Unknown";
}

}  // namespace BV
