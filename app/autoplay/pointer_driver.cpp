/*
 * Builds pointer events stamped with frame numbers, and keeps in down_ whether a drag is held, so
 * that each call knows if the finger must first go down or up.
 */
#include "app/autoplay/pointer_driver.h"

#include <glm/geometric.hpp>

namespace app::autoplay {
namespace {
engine::PointerEvent Event(std::uint64_t frame, engine::PointerAction action, glm::vec2 at) {
  engine::PointerEvent e;
  e.frame = frame;
  e.action = action;
  e.position = at;
  return e;
}
}  // namespace

std::vector<engine::PointerEvent> PointerDriver::Walk(std::uint64_t frame, glm::vec2 direction) {
  std::vector<engine::PointerEvent> out;
  const float length = glm::length(direction);
  // Only the angle of the direction counts: anchor (100,100), reach 50 and direction (3,4) give
  // (130,140). A near-zero direction holds the finger at the anchor and avoids dividing by zero.
  const glm::vec2 to = length > 1e-6f ? anchor_ + direction / length * reach_ : anchor_;
  if (!down_) {
    // The first held frame has a zero drag; the move follows on the next frame.
    out.push_back(Event(frame, engine::PointerAction::Down, anchor_));
    out.push_back(Event(frame + 1, engine::PointerAction::Move, to));
    down_ = true;
  } else {
    out.push_back(Event(frame, engine::PointerAction::Move, to));
  }
  return out;
}

std::vector<engine::PointerEvent> PointerDriver::Rest(std::uint64_t frame) {
  std::vector<engine::PointerEvent> out;
  if (down_) out.push_back(Event(frame, engine::PointerAction::Up, anchor_));
  down_ = false;
  return out;
}

std::uint64_t PointerDriver::Tap(std::uint64_t frame, glm::vec2 point,
                                 std::vector<engine::PointerEvent>& out) {
  // A held drag is lifted one frame before the press: from frame 10, lift 10, press 11, release
  // 13, return 14.
  if (down_) {
    out.push_back(Event(frame, engine::PointerAction::Up, anchor_));
    ++frame;
    down_ = false;
  }
  out.push_back(Event(frame, engine::PointerAction::Down, point));
  out.push_back(Event(frame + 2, engine::PointerAction::Up, point));
  return frame + 3;
}

}  // namespace app::autoplay
