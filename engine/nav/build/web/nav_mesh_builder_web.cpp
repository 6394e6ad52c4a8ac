// NavMeshBuilder on the browser's navigation backend: the same checks, grid and triangles as
// the desktop builder, voxelised by the navigation library's wasm build.
#include <array>
#include <vector>

#include "engine/nav/build/nav_build_config.h"
#include "engine/nav/build/nav_mesh_builder.h"
#include "engine/nav/web/web_mesh.h"

namespace engine {

// Hands the whole build to one if_nav_build call, so the input is first flattened into plain float
// and int arrays. The checks come before the grid is made, because its sizes are divided by the
// cell size.
NavMeshBuild NavMeshBuilder::Build(const NavMeshBuildInput& input) {
  if (Status checked = CheckNavBuildInput(input); !checked) return Fail(checked.error());
  const NavGridConfig g = MakeNavGridConfig(input);
  if (g.width <= 0 || g.height <= 0) return Fail("floor boxes cover no area");
  const NavTriangleSoup soup = FloorTriangles(input);
  std::vector<float> obstacles;
  obstacles.reserve(input.obstacles.size() * 6);
  for (const NavBox& box : input.obstacles) {
    const NavBox cleared = ObstacleClearance(box, input.settings);
    // Six floats per box, min before max. The call below is given the number of boxes, not of
    // floats.
    obstacles.insert(obstacles.end(), {cleared.min.x, cleared.min.y, cleared.min.z, cleared.max.x,
                                       cleared.max.y, cleared.max.z});
  }
  // The values are known by position alone, so adding or moving one here must be matched where
  // if_nav_build reads them. The integer settings travel as floats, which hold whole numbers
  // exactly up to 16777216.
  const std::array<float, 19> params = {
      g.cellSize,
      g.cellHeight,
      g.maxSlope,
      static_cast<float>(g.walkableHeight),
      static_cast<float>(g.walkableClimb),
      static_cast<float>(g.walkableRadius),
      static_cast<float>(g.maxEdgeLength),
      g.maxSimplificationError,
      static_cast<float>(g.minRegionArea),
      static_cast<float>(g.mergeRegionArea),
      static_cast<float>(g.maxVertsPerPoly),
      g.detailSampleDistance,
      g.detailSampleMaxError,
      g.boundsMin.x,
      g.boundsMin.y,
      g.boundsMin.z,
      g.boundsMax.x,
      g.boundsMax.y,
      g.boundsMax.z,
  };
  const std::array<int, 2> grid = {g.width, g.height};
  const NavAgentShape& shape = input.settings.agent;
  const std::array<float, 3> shapeValues = {shape.radius, shape.height, shape.climb};
  auto impl = std::make_unique<NavMeshData::Impl>();
  int polygonCount = 0;
  std::array<char, 256> error{};
  impl->mesh.handle = if_nav_build(
      soup.vertices.data(), static_cast<int>(soup.vertices.size() / 3), soup.triangles.data(),
      static_cast<int>(soup.triangles.size() / 3), obstacles.data(),
      static_cast<int>(input.obstacles.size()), params.data(), grid.data(), shapeValues.data(),
      &polygonCount, error.data(), static_cast<int>(error.size()));
  // A handle of 0 means the build failed, with the reason in the error buffer.
  if (impl->mesh.handle == 0) return Fail(error.data());
  return std::shared_ptr<const NavMeshData>(
      std::make_shared<const NavMeshData>(std::move(impl), shape, polygonCount));
}

}  // namespace engine
