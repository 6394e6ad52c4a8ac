#pragma once
// The bot's choices: from what it sees, the one thing to do this frame. Pure: the same view
// and memory give the same intent, which keeps a seeded run repeatable.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <string>

#include "app/autoplay/floor_map.h"
#include "app/autoplay/world_view.h"

namespace app::autoplay {

struct Intent {
  enum class Kind { Rest, Walk, Tap } kind = Kind::Rest;
  glm::vec3 goal{0.0f};    // Walk: the point to head for now (on the way to `target`)
  glm::vec3 target{0.0f};  // Walk: the world point to reach
  glm::vec2 point{0.0f};   // Tap: the screen point
  std::string what;        // what the bot is after, for the report ("unlock Area3", ...)
};

class Planner {
 public:
  // The intent for the frame shown by `world`. O(world).
  Intent Decide(const WorldView& world);
  // Between two looks: the walk of `decided` steered again from where the player now stands
  // (resting once it is on the spot). O(1) unless the path is searched again.
  Intent Follow(const Intent& decided, glm::vec3 player, double time);
  // True when something could be bought with the gold in hand. O(world).
  static bool AnythingAffordable(const WorldView& world);
  // Presses win as soon as the debug panel allows, unlocked or not (the save check's test). O(1).
  void PressWinAtOnce() { winAtOnce_ = true; }
  // Takes in the floor of the level being played (after a load or an unlock). O(cells).
  void SetLayout(const FloorLayout& layout);

 private:
  Intent Playing(const WorldView& world);
  Intent AtStation(const WorldView& world);
  // Walks onto a pad to pay it, stepping off and on again when its drain does not start.
  Intent Pay(const WorldView& world, const AreaView& area, const char* what);
  // The carrying job in hand is kept until it is done, so the bot does not turn back and
  // forth between two goals whose order flips with every good made.
  enum class Job { None, TakeBoxes, TakeParts, BringBoxes, BringParts };
  Intent Carry(const WorldView& world);
  Job NextJob(const WorldView& world, const MachineView*& machine) const;
  bool JobDone(const WorldView& world, const MachineView* machine) const;
  Intent Fetch(const WorldView& world, const MachineView& source, const char* kind);
  // The areas the walk toward `goal` must keep off: stacks whose goods would fill the hands
  // with what cannot be delivered, and pads that would spend gold on the way. O(world).
  std::vector<Box2> KeepOff(const WorldView& world, glm::vec3 goal) const;
  // The goal, or a side-step when the player has not moved for a while. O(1).
  glm::vec3 Unstuck(const WorldView& world, glm::vec3 goal);
  Intent TapButton(const ButtonView& button, const std::string& what);

  FloorMap map_;
  std::vector<Box2> keepOff_;  // what the walk decided last keeps off
  bool winAtOnce_ = false;
  Job job_ = Job::None;
  std::string jobMachine_, jobLevel_;
  double nextTapTime_ = 0.0;       // taps wait for the UI to answer the previous one
  double nextStationVisit_ = 0.0;  // no station visit before this time
  std::string stationTarget_;      // the station being walked to, empty when none
  double stationLeaveTime_ = 0.0;  // when to stop waiting at a station
  bool stationOpen_ = false;       // the station's panel showed on this visit
  int stationTaps_ = 0;            // presses on this station visit
  std::string winPressedFor_;      // the level whose win was pressed
  std::size_t carried_ = 0;        // goods in hand when last counted
  glm::vec3 stuckFrom_{0.0f}, detour_{0.0f};
  double stuckSince_ = 0.0, detourUntil_ = 0.0;
  float detourSide_ = 1.0f;
  double gainTime_ = 0.0;  // when the hands last changed
  double stepOffUntil_ = 0.0;
  std::string payingFor_;  // the pad being paid, and the gold when it last changed there
  long long payGold_ = 0;
  double paySince_ = 0.0;  // stepping off a stack that stopped giving, to enter it again
};

}  // namespace app::autoplay
