#include "engine/ui/text.h"

#include "engine/base/rect.h"

namespace engine {

glm::vec2 AlignInRect(const Rect& rect, glm::vec2 lineSize, TextAnchor alignment) {
  const int index = static_cast<int>(alignment);
  const int column = index % 3;  // left, centre, right
  const int row = index / 3;     // upper, middle, lower (y grows upwards)
  const glm::vec2 room = rect.size() - lineSize;
  const float x = rect.x + room.x * 0.5f * static_cast<float>(column);
  const float y = rect.y + room.y * 0.5f * static_cast<float>(2 - row);
  return {x, y};
}

}  // namespace engine
