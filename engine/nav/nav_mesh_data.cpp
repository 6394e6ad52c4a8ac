#include "engine/nav/nav_mesh_data.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <array>
#include <cstring>

#include "engine/nav/detour_mesh.h"

namespace engine {
NavMeshData::NavMeshData(std::unique_ptr<Impl> impl, const NavAgentShape& shape, int polygonCount)
    : impl_(std::move(impl)), shape_(shape), polygonCount_(polygonCount) {}
// Defined here, where Impl is a complete type, because unique_ptr needs the full type to delete
// it.
NavMeshData::~NavMeshData() = default;

std::string NavMeshData::SerializedBytes() const {
  // One tile covers the level (nav_mesh_builder.h): its data is the whole mesh.
  const dtNavMesh& mesh = *impl_->mesh;
  const dtMeshTile* tile = mesh.getTile(0);
  if (!tile || !tile->data || tile->dataSize <= 0) return {};
  return std::string(reinterpret_cast<const char*>(tile->data), std::size_t(tile->dataSize));
}

Result<std::shared_ptr<const NavMeshData>> NavMeshData::FromSerializedBytes(
    std::string_view bytes, const NavAgentShape& shape, int polygonCount) {
  // Detour checks the tile's magic and version itself; the rest was written by this code.
  if (bytes.size() < sizeof(dtMeshHeader)) return Fail("the mesh data is truncated");
  auto impl = std::make_unique<Impl>();
  impl->mesh.reset(dtAllocNavMesh());
  auto* data = static_cast<unsigned char*>(dtAlloc(int(bytes.size()), DT_ALLOC_PERM));
  if (!impl->mesh || !data) {
    dtFree(data);
    return Fail("out of memory");
  }
  std::memcpy(data, bytes.data(), bytes.size());
  // The mesh owns the data from here on (DT_TILE_FREE_DATA), also when init fails.
  if (dtStatusFailed(impl->mesh->init(data, int(bytes.size()), DT_TILE_FREE_DATA)))
    return Fail("the mesh data does not load");
  impl->query.reset(dtAllocNavMeshQuery());
  if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), kMaxSearchNodes)))
    return Fail("navigation query init failed");
  impl->filter.setIncludeFlags(kWalkablePolyFlag);
  impl->filter.setExcludeFlags(0);
  return std::shared_ptr<const NavMeshData>(
      std::make_shared<const NavMeshData>(std::move(impl), shape, polygonCount));
}

std::optional<glm::vec3> NavMeshData::SamplePosition(const glm::vec3& position,
                                                     float maxDistance) const {
  // Written as a negated test so that NaN is refused along with zero and negative distances.
  if (!(maxDistance > 0.0f)) return std::nullopt;
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  glm::vec3 nearest(0.0f);
  const dtStatus status =
      impl_->query->findNearestPoly(&position.x, extents, &impl_->filter, &ref, &nearest.x);
  // Detour reports success with a zero ref when no polygon touches the box, so both are tested.
  if (dtStatusFailed(status) || ref == 0) return std::nullopt;
  // The search box is a cube; a corner of it lies further than maxDistance away.
  if (dtVdist(&position.x, &nearest.x) > maxDistance) return std::nullopt;
  return nearest;
}

std::vector<glm::vec3> NavMeshData::FindPath(const glm::vec3& from, const glm::vec3& to) const {
  const dtNavMeshQuery& query = *impl_->query;
  // Half extents: the default shape searches 1 unit sideways and 2 up and down around each end.
  const float extents[3] = {shape_.radius * 2.0f, shape_.height, shape_.radius * 2.0f};
  dtPolyRef startRef = 0;
  dtPolyRef endRef = 0;
  glm::vec3 start(0.0f);
  glm::vec3 end(0.0f);
  query.findNearestPoly(&from.x, extents, &impl_->filter, &startRef, &start.x);
  query.findNearestPoly(&to.x, extents, &impl_->filter, &endRef, &end.x);
  // The refs start at 0 and stay so when a search fails, so this covers failed calls too.
  if (startRef == 0 || endRef == 0) return {};

  std::array<dtPolyRef, kMaxPathPolys> polys{};
  int polyCount = 0;
  dtStatus status = query.findPath(startRef, endRef, &start.x, &end.x, &impl_->filter, polys.data(),
                                   &polyCount, kMaxPathPolys);
  // A partial path ends somewhere else than asked: report no path rather than a wrong one.
  if (dtStatusFailed(status) || polyCount == 0 || polys[polyCount - 1] != endRef) return {};

  // Detour writes floats straight into this storage, so it is sized in full first and cut to the
  // real count afterwards.
  std::vector<glm::vec3> points(kMaxPathPoints);
  int pointCount = 0;
  status = query.findStraightPath(&start.x, &end.x, polys.data(), polyCount, &points[0].x, nullptr,
                                  nullptr, &pointCount, kMaxPathPoints);
  if (dtStatusFailed(status)) return {};
  points.resize(static_cast<std::size_t>(pointCount));
  return points;
}

}  // namespace engine
