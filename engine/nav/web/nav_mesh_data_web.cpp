// NavMeshData on the browser's navigation backend.
#include <array>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/web/web_mesh.h"

namespace engine {
// Takes over the loaded mesh; the shape and polygon count are stored as the caller gave them, not
// checked against it.
NavMeshData::NavMeshData(std::unique_ptr<Impl> impl, const NavAgentShape& shape, int polygonCount)
    : impl_(std::move(impl)), shape_(shape), polygonCount_(polygonCount) {}
// Defaulted here rather than in the header because unique_ptr can only delete Impl where
// web_mesh.h has completed the type.
NavMeshData::~NavMeshData() = default;

// Meshes are baked on the desktop; the page only reads them (the same Detour tile bytes).
std::string NavMeshData::SerializedBytes() const { return {}; }

Result<std::shared_ptr<const NavMeshData>> NavMeshData::FromSerializedBytes(
    std::string_view bytes, const NavAgentShape& shape, int polygonCount) {
  auto impl = std::make_unique<Impl>();
  std::array<char, 256> why{};
  impl->mesh.handle = if_nav_load(reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()), why.data(),
                                  static_cast<int>(why.size()));
  // Handle 0 means the load failed, so no NavMeshData is made; `why` starts zeroed, so the message
  // is an empty string if nothing was written to it.
  if (impl->mesh.handle == 0) return Fail(why.data());
  return std::shared_ptr<const NavMeshData>(
      std::make_shared<const NavMeshData>(std::move(impl), shape, polygonCount));
}

std::optional<glm::vec3> NavMeshData::SamplePosition(const glm::vec3& position,
                                                     float maxDistance) const {
  // Written as a negation so that NaN is turned away along with zero and negative distances.
  if (!(maxDistance > 0.0f)) return std::nullopt;
  const glm::vec3 extents(maxDistance);
  glm::vec3 nearest(0.0f);
  if (!if_nav_nearest(impl_->mesh.handle, &position.x, &extents.x, &nearest.x)) return std::nullopt;
  // The search box is a cube; a corner of it lies further than maxDistance away.
  if (glm::distance(position, nearest) > maxDistance) return std::nullopt;
  return nearest;
}

std::vector<glm::vec3> NavMeshData::FindPath(const glm::vec3& from, const glm::vec3& to) const {
  // The search reach for both ends grows with the agent: radius 0.5 and height 2 give (1, 2, 1).
  const glm::vec3 extents(shape_.radius * 2.0f, shape_.height, shape_.radius * 2.0f);
  std::vector<glm::vec3> points(kMaxPathPoints);
  // The bridge writes through a raw pointer, so the vector is at full size beforehand and cut to
  // the returned count after; a count of 0 gives an empty path.
  const int count = if_nav_find_path(impl_->mesh.handle, &from.x, &to.x, &extents.x,
                                     kWebMaxPathPolys, &points[0].x, kMaxPathPoints);
  points.resize(static_cast<std::size_t>(count));
  return points;
}

}  // namespace engine
