#pragma once
// Touch screens in the browser: the first finger down is the primary pointer until it lifts;
// other fingers are ignored meanwhile. Touch positions arrive in the page's CSS pixels (origin
// top left, y down) and are fed to the pointer in framebuffer pixels (origin bottom left, y
// up), so a drag moves the pointer exactly as a mouse drag does on the desktop. The browser's
// mouse emulation of touches is not used: it presses without moving the cursor.
#include <glm/vec2.hpp>

namespace engine {

class PrimaryTouch {
 public:
  // The element's size in CSS pixels and its drawing buffer in pixels (they differ by the
  // device pixel ratio). Call on every resize.
  void SetSurface(glm::vec2 cssSize, glm::vec2 framebufferSize);
  // Touch events, by the browser's touch identifier. Each feeds Pointer::SetLiveState when it
  // concerns the primary finger and returns whether it did. O(1). Not during a frame.
  bool Start(long id, glm::vec2 css);
  bool Move(long id, glm::vec2 css);
  bool End(long id, glm::vec2 css);
  // A cancelled touch (the browser took the gesture) lifts the pointer where it last was.
  bool Cancel(long id);
  // True while a finger is the primary pointer.
  bool active() const { return active_; }
  // A CSS position in the pointer's pixels (y up).
  glm::vec2 ToPointer(glm::vec2 css) const;

 private:
  glm::vec2 cssSize_{1.0f};
  glm::vec2 framebuffer_{1.0f};
  bool active_ = false;
  long id_ = 0;
  glm::vec2 last_{0.0f};  // pointer pixels
};

}  // namespace engine
