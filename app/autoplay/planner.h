#pragma once
// The bot's choices: from what it sees, the one thing to do this frame. Pure: the same view
// and memory give the same intent, which keeps a seeded run repeatable.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <string>

#include "app/autoplay/world_view.h"

namespace app::autoplay {

struct Intent {
  enum class Kind { Rest, Walk, Tap } kind = Kind::Rest;
  glm::vec3 goal{0.0f};   // Walk: the world point to reach
  glm::vec2 point{0.0f};  // Tap: the screen point
  std::string what;       // what the bot is after, for the report ("unlock Area3", ...)
};

class Planner {
 public:
  // The intent for the frame shown by `world`. O(world).
  Intent Decide(const WorldView& world);
  // True when something could be bought with the gold in hand. O(world).
  static bool AnythingAffordable(const WorldView& world);

 private:
  Intent Playing(const WorldView& world);
  Intent AtStation(const WorldView& world);
  Intent Carry(const WorldView& world);
  // The goal, or a side-step when the player has not moved for a while. O(1).
  glm::vec3 Unstuck(const WorldView& world, glm::vec3 goal);
  Intent TapButton(const ButtonView& button, const std::string& what);

  double nextTapTime_ = 0.0;        // taps wait for the UI to answer the previous one
  double nextStationVisit_ = 30.0;  // stations are checked from time to time
  std::string stationTarget_;       // the station being walked to, empty when none
  double stationLeaveTime_ = 0.0;   // when to stop waiting at a station
  bool stationOpen_ = false;
  int stationTaps_ =
      0;  // presses on this station visit        // the station's panel showed on this visit
  std::string winPressedFor_;
  std::size_t carried_ = 0;  // goods in hand when last counted
  glm::vec3 stuckFrom_{0.0f}, detour_{0.0f};
  double stuckSince_ = 0.0, detourUntil_ = 0.0;
  float detourSide_ = 1.0f;
  double gainTime_ = 0.0;  // when the hands last changed       // the level whose win was pressed
};

}  // namespace app::autoplay
