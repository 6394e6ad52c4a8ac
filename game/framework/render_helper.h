#pragma once
// Drawing math: parabolic flights, circles of points, colour texts.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/base/color.h"

namespace engine {
class GameObject;
}

namespace BV {

class RenderHelper {
 public:
  // The point of a parabolic flight from start to end at `time` of `maxTime`, `height` high
  // half way, as an offset from `m_startPos`.
  static glm::vec3 GetProPosition(glm::vec3 m_startPos, glm::vec3 m_endPos, float height,
                                  float maxTime, float time);
  // Points of a horizontal circle every `detlaTheta` radians from angle 0, closed by repeating
  // the first point. Empty for a step that is not positive.
  static std::vector<glm::vec3> GetCirclePointsAroundPos(glm::vec3 centerPos, float radius,
                                                         float detlaTheta);
  // "#rrggbb" in lower-case hexadecimal; alpha is ignored, channels are clamped to 0..1.
  static std::string ToHexColor(const engine::Color& color);
  // Nothing to do here: shaders need no fixing up in this runtime.
  static void ResetShaderInEditor(engine::GameObject* /*go*/) {}
};

}  // namespace BV
