// NavMeshData on the browser's navigation backend.
#include <glm/geometric.hpp>
#include <vector>

#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/web/web_mesh.h"

namespace engine {
NavMeshData::NavMeshData(std::unique_ptr<Impl> impl, const NavAgentShape& shape, int polygonCount)
    : impl_(std::move(impl)), shape_(shape), polygonCount_(polygonCount) {}
NavMeshData::~NavMeshData() = default;

// The library's wasm build keeps its meshes on its side of the bridge: none are handed out or
// taken in here yet, so the page builds each level's mesh itself.
std::string NavMeshData::SerializedBytes() const { return {}; }

bool NavMeshData::ReadsSerializedBytes() { return false; }

std::shared_ptr<const NavMeshData> NavMeshData::FromSerializedBytes(std::string_view,
                                                                   const NavAgentShape&, int,
                                                                   std::string* error) {
  if (error) *error = "baked meshes are not read by this backend";
  return nullptr;
}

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
  const glm::vec3 extents(shape_.radius * 2.0f, shape_.height, shape_.radius * 2.0f);
  std::vector<glm::vec3> points(kMaxPathPoints);
  const int count = if_nav_find_path(impl_->mesh.handle, &from.x, &to.x, &extents.x,
                                     kWebMaxPathPolys, &points[0].x, kMaxPathPoints);
  points.resize(static_cast<std::size_t>(count));
  return points;
}

}  // namespace engine
