// NavMeshData on the browser's navigation backend.
#include <glm/geometric.hpp>
#include <vector>

#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/web/web_mesh.h"

namespace engine {
namespace {

// Longest straight path FindPath returns, as on the desktop.
constexpr int kMaxStraightPoints = 256;

}  // namespace

NavMeshData::NavMeshData(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMeshData::~NavMeshData() = default;

std::optional<glm::vec3> NavMeshData::SamplePosition(const glm::vec3& position,
                                                     float maxDistance) const {
  if (!(maxDistance > 0.0f)) return std::nullopt;
  const glm::vec3 extents(maxDistance);
  glm::vec3 nearest(0.0f);
  if (!if_nav_nearest(impl_->mesh.handle, &position.x, &extents.x, &nearest.x)) return std::nullopt;
  // The search box is a cube; a corner of it lies further than maxDistance away.
  if (glm::distance(position, nearest) > maxDistance) return std::nullopt;
  return nearest;
}

std::vector<glm::vec3> NavMeshData::FindPath(const glm::vec3& from, const glm::vec3& to) const {
  const glm::vec3 extents(impl_->shape.radius * 2.0f, impl_->shape.height,
                          impl_->shape.radius * 2.0f);
  std::vector<glm::vec3> points(kMaxStraightPoints);
  const int count = if_nav_find_path(impl_->mesh.handle, &from.x, &to.x, &extents.x,
                                     kWebMaxPathPolys, &points[0].x, kMaxStraightPoints);
  points.resize(static_cast<std::size_t>(count));
  return points;
}

std::optional<float> NavMeshData::PathLength(const glm::vec3& from, const glm::vec3& to) const {
  const std::vector<glm::vec3> points = FindPath(from, to);
  if (points.empty()) return std::nullopt;
  float length = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  return length;
}

int NavMeshData::PolygonCount() const {
  return impl_->polygonCount;
}

const NavAgentShape& NavMeshData::AgentShape() const {
  return impl_->shape;
}

}  // namespace engine
