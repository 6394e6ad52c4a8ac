#include "engine/nav/build/nav_build_config.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <limits>

namespace engine {
namespace {

void AddBox(NavTriangleSoup& soup, const NavBox& box) {
  const int base = static_cast<int>(soup.vertices.size() / 3);
  for (int i = 0; i < 8; ++i) {
    soup.vertices.push_back((i & 1) ? box.max.x : box.min.x);
    soup.vertices.push_back((i & 2) ? box.max.y : box.min.y);
    soup.vertices.push_back((i & 4) ? box.max.z : box.min.z);
  }
  // Counter-clockwise seen from outside, which makes the top face's normal point up.
  static constexpr std::array<int, 36> kFaces = {
      2, 6, 7, 2, 7, 3,  // top (+y)
      0, 1, 5, 0, 5, 4,  // bottom
      0, 2, 3, 0, 3, 1,  // -z
      4, 5, 7, 4, 7, 6,  // +z
      0, 4, 6, 0, 6, 2,  // -x
      1, 3, 7, 1, 7, 5,  // +x
  };
  for (int index : kFaces) soup.triangles.push_back(base + index);
}

bool IsValidBox(const NavBox& box) {
  for (int axis = 0; axis < 3; ++axis) {
    if (!std::isfinite(box.min[axis]) || !std::isfinite(box.max[axis])) return false;
    if (box.min[axis] > box.max[axis]) return false;
  }
  return true;
}

}  // namespace

Status CheckNavBuildInput(const NavMeshBuildInput& input) {
  const NavMeshBuildSettings& s = input.settings;
  if (input.floors.empty()) return Fail("no walkable floor boxes");
  if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) return Fail("cell size must be positive");
  if (!(s.agent.radius >= 0.0f) || !(s.agent.height > 0.0f) || !(s.agent.climb >= 0.0f))
    return Fail("agent radius and climb must be >= 0 and height > 0");
  if (!(s.maxSlope >= 0.0f && s.maxSlope < 90.0f)) return Fail("max slope must be in [0, 90)");
  for (std::size_t i = 0; i < input.floors.size(); ++i)
    if (!IsValidBox(input.floors[i])) return Fail(fmt::format("floor box {} is not a valid box", i));
  for (std::size_t i = 0; i < input.obstacles.size(); ++i)
    if (!IsValidBox(input.obstacles[i]))
      return Fail(fmt::format("obstacle box {} is not a valid box", i));
  return Ok();
}

NavGridConfig MakeNavGridConfig(const NavMeshBuildInput& input) {
  const NavMeshBuildSettings& s = input.settings;
  NavGridConfig cfg;
  cfg.cellSize = s.cellSize;
  cfg.cellHeight = s.cellHeight;
  cfg.maxSlope = s.maxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agent.height / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agent.climb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agent.radius / s.cellSize));
  cfg.maxEdgeLength = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.detailSampleDistance = s.cellSize * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;
  glm::vec3 lo(std::numeric_limits<float>::max());
  glm::vec3 hi(std::numeric_limits<float>::lowest());
  for (const NavBox& box : input.floors) {
    lo = glm::min(lo, box.min);
    hi = glm::max(hi, box.max);
  }
  // Recast rounds span tops up to the next cell. Aligning the grid so the highest floor top
  // lies just above a cell boundary keeps that floor's mesh at its true height instead of up
  // to a cell above it (a flat factory floor then reads y = its top exactly).
  const float top = hi.y;
  const float cellsBelow = std::ceil((top - lo.y) / s.cellHeight) + 1.0f;
  lo.y = top - cellsBelow * s.cellHeight + 0.01f * s.cellHeight;
  // Room above the highest floor for the agent's height check.
  hi.y += s.agent.height;
  cfg.boundsMin = lo;
  cfg.boundsMax = hi;
  // Recast's own grid size rule (rcCalcGridSize).
  cfg.width = static_cast<int>((hi.x - lo.x) / s.cellSize + 0.5f);
  cfg.height = static_cast<int>((hi.z - lo.z) / s.cellSize + 0.5f);
  return cfg;
}

NavTriangleSoup FloorTriangles(const NavMeshBuildInput& input) {
  NavTriangleSoup soup;
  for (const NavBox& box : input.floors) AddBox(soup, box);
  return soup;
}

NavBox ObstacleClearance(const NavBox& obstacle, const NavMeshBuildSettings& settings) {
  return {obstacle.min - glm::vec3(0.0f, settings.agent.height, 0.0f), obstacle.max};
}

}  // namespace engine
