/*
 * Maps screen points into a rectangle's local units and builds the containment test on that
 * mapping, so both share the same failure cases.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              glm::vec2 screen,
                                                              const Camera* /*camera*/,
                                                              glm::vec2& local) {
  if (!rect) return false;
  const glm::vec2 p = rect->WorldToLocal({screen, 0.0f});
  // Checked before the output is written, so a non-finite result leaves the caller's value alone.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  local = p;
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, glm::vec2 screen,
                                                        const Camera* camera) {
  glm::vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
  // Both sides are relative to the pivot, so no offset is needed.
  return rect->rect().Contains(local);
}

}  // namespace engine
