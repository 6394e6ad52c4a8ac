#pragma once
// Conversions between screen points and UI rectangles, as the joystick and other screen-driven
// widgets need them. UI under a root canvas is laid out in screen pixels (see canvas.h), so the
// camera argument only matters for world-space UI, which this runtime does not have: null and
// the UI camera give the same answer.
#include <glm/vec2.hpp>

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  // The screen point in `rect`'s local units (its pivot at 0). False when `rect` is null or
  // has a degenerate transform; `local` is then left unchanged. O(depth).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, glm::vec2 screen,
                                                 const Camera* camera, glm::vec2& local);
  // True when the screen point lies inside `rect` (edges included). O(depth).
  static bool RectangleContainsScreenPoint(const RectTransform* rect, glm::vec2 screen,
                                           const Camera* camera = nullptr);
};

}  // namespace engine
