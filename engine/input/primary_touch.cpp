/*
 * Follows one finger by its touch id and passes its converted position to Pointer::SetLiveState.
 * Start claims the finger, Move, End and Cancel act on that id alone, and End or Cancel frees the
 * place for the next Start.
 */
#include "engine/input/primary_touch.h"

#include "engine/input/pointer.h"

namespace engine {

void PrimaryTouch::SetSurface(glm::vec2 cssSize, glm::vec2 framebufferSize) {
  // A hidden or collapsed element reports 0: keep the last usable scale.
  if (cssSize.x > 0.0f && cssSize.y > 0.0f) cssSize_ = cssSize;
  if (framebufferSize.x > 0.0f && framebufferSize.y > 0.0f) framebuffer_ = framebufferSize;
}

glm::vec2 PrimaryTouch::ToPointer(glm::vec2 css) const {
  // The sizes start at 1 and SetSurface keeps them positive, so this never divides by zero. With a
  // 400x800 element and an 800x1600 buffer, (100, 200) becomes (200, 1200).
  const glm::vec2 scale = framebuffer_ / cssSize_;
  return {css.x * scale.x, framebuffer_.y - css.y * scale.y};
}

bool PrimaryTouch::Start(long id, glm::vec2 css) {
  if (active_) return false;
  active_ = true;
  id_ = id;
  last_ = ToPointer(css);
  Pointer::SetLiveState(true, last_.x, last_.y);
  return true;
}

bool PrimaryTouch::Move(long id, glm::vec2 css) {
  if (!active_ || id != id_) return false;
  last_ = ToPointer(css);
  Pointer::SetLiveState(true, last_.x, last_.y);
  return true;
}

bool PrimaryTouch::End(long id, glm::vec2 css) {
  if (!active_ || id != id_) return false;
  active_ = false;
  last_ = ToPointer(css);
  Pointer::SetLiveState(false, last_.x, last_.y);
  return true;
}

bool PrimaryTouch::Cancel(long id) {
  if (!active_ || id != id_) return false;
  active_ = false;
  Pointer::SetLiveState(false, last_.x, last_.y);
  return true;
}

}  // namespace engine
