#pragma once
// The bot's finger: turns "walk this way" and "tap there" into pointer events for the next
// frame, the same events a pointer script carries.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/input/pointer_script.h"

namespace app::autoplay {

class PointerDriver {
 public:
  // `anchor`: where a drag starts (an empty part of the screen); `reach`: how far the finger
  // moves from it (far enough for full speed).
  PointerDriver(glm::vec2 anchor, float reach) : anchor_(anchor), reach_(reach) {}

  // Events for frame `frame` that hold a drag toward the screen direction `direction`. O(1).
  std::vector<engine::PointerEvent> Walk(std::uint64_t frame, glm::vec2 direction);
  // Events for frame `frame` that lift the finger (nothing when it is up). O(1).
  std::vector<engine::PointerEvent> Rest(std::uint64_t frame);
  // Events that press and release at `point`: the press at `frame` (after lifting a drag), the
  // release on the next frame. Returns the frame after the release. O(1).
  std::uint64_t Tap(std::uint64_t frame, glm::vec2 point, std::vector<engine::PointerEvent>& out);

  bool down() const { return down_; }

 private:
  glm::vec2 anchor_;
  float reach_;
  bool down_ = false;
};

}  // namespace app::autoplay
