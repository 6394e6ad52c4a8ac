#include "engine/draw/shadow_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec4.hpp>

namespace engine {
namespace {

// Where the ray through a corner of the screen meets the floor; a ray that never comes down to
// it (above the horizon) stops kShadowMaxDistance out.
glm::vec3 FloorPoint(const glm::mat4& inverse, float x, float y) {
  glm::vec4 nearH = inverse * glm::vec4(x, y, -1.0f, 1.0f);
  glm::vec4 farH = inverse * glm::vec4(x, y, 1.0f, 1.0f);
  glm::vec3 from = glm::vec3(nearH) / nearH.w;
  glm::vec3 dir = glm::normalize(glm::vec3(farH) / farH.w - from);
  float t = kShadowMaxDistance;
  if (dir.y < -1e-4f) t = std::min(t, -from.y / dir.y);
  glm::vec3 p = from + dir * std::max(t, 0.0f);
  p.y = 0.0f;
  return p;
}

}  // namespace

glm::mat4 ShadowViewProjection(const glm::mat4& view, const glm::mat4& projection,
                               const glm::vec3& lightDir, int mapSize) {
  glm::mat4 inverse = glm::inverse(projection * view);
  std::array<glm::vec3, 8> points{};
  const std::array<glm::vec2, 4> corners{glm::vec2(-1, -1), {1, -1}, {1, 1}, {-1, 1}};
  for (std::size_t i = 0; i < 4; ++i) {
    points[i] = FloorPoint(inverse, corners[i].x, corners[i].y);
    // A caster standing just beyond the screen's edge still throws its shadow onto it.
    points[i + 4] = points[i] + glm::vec3(0.0f, kShadowCasterHeight, 0.0f);
  }
  // The light's view turns about the world's origin only, so its texel grid stays put in the
  // world while the camera moves over it.
  glm::vec3 up = std::abs(lightDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 light = glm::lookAt(-lightDir, glm::vec3(0.0f), up);
  glm::vec3 lo{1e30f}, hi{-1e30f};
  for (const glm::vec3& p : points) {
    glm::vec3 q = glm::vec3(light * glm::vec4(p, 1.0f));
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  // Square texels: one extent for both axes, its corner on the texel grid.
  // The extent is rounded up to a whole unit so its texels keep their size as well.
  float extent = std::ceil(std::max(hi.x - lo.x, hi.y - lo.y) + 0.5f);
  float texel = extent / static_cast<float>(std::max(mapSize, 1));
  glm::vec2 mid = 0.5f * (glm::vec2(lo) + glm::vec2(hi));
  glm::vec2 low = glm::floor((mid - 0.5f * extent) / texel) * texel;
  // Light space looks down -z: the nearest point has the largest z.
  glm::mat4 ortho = glm::ortho(low.x, low.x + extent, low.y, low.y + extent, -hi.z - 1.0f,
                               -lo.z + 1.0f);
  return ortho * light;
}

}  // namespace engine
