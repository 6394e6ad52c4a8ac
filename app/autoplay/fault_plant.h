#pragma once
// Test hook: breaks one invariant on purpose in a running game, so a test can see the run stop
// with that invariant named. Never used by a normal run.
#include <optional>
#include <string>

#include "app/autoplay/floor_map.h"
#include "app/autoplay/world_view.h"

namespace app::autoplay {

// QuickPass breaks nothing: it only passes every level at once, as Save does before it spoils
// the copy, so a test sees the untouched copies read back.
enum class Fault {
  None,
  Counters,
  CarriedAndStacked,
  Goods,
  Objects,
  Position,
  Floor,
  Save,
  QuickPass
};

// The fault called `name` ("counters", "carried", "goods", "objects", "nan", "floor", "save",
// "quick-pass"), or none
// when the name is unknown. O(1).
std::optional<Fault> FaultNamed(const std::string& name);

class FaultPlanter {
 public:
  explicit FaultPlanter(Fault fault) : fault_(fault) {}
  Fault fault() const { return fault_; }
  // Plants the fault once the world shown by `world` allows it (a machine, goods in hand, a
  // level won); call after a frame's step. Returns true on the frame it planted. O(1), or
  // O(kMaxObjects) for the object fault.
  bool AfterStep(const WorldView& world, const Box2& floor);

 private:
  Fault fault_;
  bool planted_ = false;
  bool passed_ = false;  // a level was won (the save fault waits for it)
};

}  // namespace app::autoplay
