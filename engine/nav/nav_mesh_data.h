#pragma once
// A built navigation mesh and the queries the game needs on it (nearest point, paths). The
// mesh never changes once built; crowds share it through a shared_ptr so it outlives them.
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"

namespace engine {

// A world axis-aligned box (floors, obstacles).
struct NavBox {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

// The agent shape a mesh was built for; crowds and queries read it back.
struct NavAgentShape {
  float radius = 0.5f;
  float height = 2.0f;
  float climb = 0.4f;
};

class NavMeshData {
 public:
  struct Impl;
  // Longest straight path FindPath returns (corners); corridors are capped well below this.
  static constexpr int kMaxPathPoints = 256;

  // Wraps a built mesh of the backend (NavMeshBuilder makes these), the agent shape it was
  // built for and its count of walkable polygons.
  NavMeshData(std::unique_ptr<Impl> impl, const NavAgentShape& shape, int polygonCount);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Nearest point on the mesh within maxDistance (horizontal and vertical box around the
  // point), or nothing. Cost: a bounding-volume query over the polygons in that box.
  std::optional<glm::vec3> SamplePosition(const glm::vec3& position, float maxDistance) const;
  // The corner points of the shortest path between the mesh points nearest to from and to
  // (start and end included); empty when either end is off the mesh, no path exists or the
  // path crosses more polygons than one search holds (512).
  // Cost: one A* search over the polygons.
  std::vector<glm::vec3> FindPath(const glm::vec3& from, const glm::vec3& to) const;
  // Length of such a path, or nothing when there is none.
  std::optional<float> PathLength(const glm::vec3& from, const glm::vec3& to) const;
  // Number of walkable polygons; 0 means nothing was walkable. O(1).
  int PolygonCount() const { return polygonCount_; }
  // The agent shape the mesh was built for. O(1).
  const NavAgentShape& AgentShape() const { return shape_; }
  // The mesh's Detour tile bytes, for a file beside the scene (nav_mesh_bake.h); empty in the
  // browser, which reads baked meshes but bakes none. O(mesh size).
  std::string SerializedBytes() const;
  // A mesh from SerializedBytes (of either backend: both read the same tile bytes), or why they
  // do not load. O(mesh size).
  static Result<std::shared_ptr<const NavMeshData>> FromSerializedBytes(
      std::string_view bytes, const NavAgentShape& shape, int polygonCount);
  // Detour-level access for the crowd (engine/nav only).
  Impl& Internal() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
  NavAgentShape shape_;
  int polygonCount_ = 0;
};

}  // namespace engine
