/*
 * Computes flight points, circle outlines and colour texts purely from the arguments, with no
 * state kept between calls.
 */
#include "game/framework/render_helper.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace BV {

glm::vec3 RenderHelper::GetProPosition(glm::vec3 m_startPos, glm::vec3 m_endPos, float height,
                                       float maxTime, float time) {
  const float d = glm::distance(m_startPos, m_endPos);
  // Start and end at one spot: no line to fly along, nor a parabola to draw.
  if (d <= 0.0f || maxTime <= 0.0f) return glm::vec3(0.0f);
  const float h = d * 0.5f;
  const glm::vec3 dir = (m_endPos - m_startPos) / d;
  const float x = d / maxTime * time;
  // Parabola with its top at x = h. For d = 10 and height = 2, h is 5: x = 0 gives 2 - 25 * 2 / 25
  // = 0, x = 5 gives 2 and x = 10 gives 0 again.
  const float y = height - (x - h) * (x - h) * height / (h * h);
  return x * dir + y * glm::vec3(0.0f, 1.0f, 0.0f);
}

std::vector<glm::vec3> RenderHelper::GetCirclePointsAroundPos(glm::vec3 centerPos, float radius,
                                                              float detlaTheta) {
  std::vector<glm::vec3> points;
  // The negated test also turns away NaN; a step of zero would keep the loop below from ending.
  if (!(detlaTheta > 0.0f)) return points;
  for (float angle = 0.0f; angle < 6.2831855f; angle += detlaTheta)
    points.emplace_back(centerPos.x + std::cos(angle) * radius, centerPos.y,
                        centerPos.z + std::sin(angle) * radius);
  points.push_back(points.front());
  return points;
}

std::string RenderHelper::ToHexColor(const engine::Color& color) {
  // The cast truncates: 0.5 becomes 127.5 and then 127, written 7f.
  auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
  return fmt::format("#{:02x}{:02x}{:02x}", channel(color.r), channel(color.g), channel(color.b));
}

}  // namespace BV
