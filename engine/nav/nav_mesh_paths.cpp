// What both navigation backends answer from a found path alone.
#include <glm/geometric.hpp>

#include "engine/nav/nav_mesh_data.h"

namespace engine {

std::optional<float> NavMeshData::PathLength(const glm::vec3& from, const glm::vec3& to) const {
  const std::vector<glm::vec3> points = FindPath(from, to);
  if (points.empty()) return std::nullopt;
  float length = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  return length;
}

}  // namespace engine
