/*
 * Builds a navigation mesh from floor and obstacle boxes with Recast and Detour. Build checks the
 * input, derives the grid, then runs Voxelise, BuildPolygons and CreateDetour in that order, each
 * working on what the one before left in RecastStages. Every step returns an error text, where
 * empty means success, and the first text that is not empty stops the chain. The Recast data lasts
 * only for the build; the finished mesh and its query live in NavMeshData::Impl.
 */
#include "engine/nav/nav_mesh_builder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>
#include <limits>

#include "engine/nav/detour_mesh.h"

namespace engine {
namespace {

// Keeps the last error Recast reports so a failed step can say why.
class BuildContext : public rcContext {
 public:
  // True switches logging on; without it Recast would not call doLog and lastError would stay
  // empty.
  BuildContext() : rcContext(true) {}
  std::string lastError;

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    // A later error replaces an earlier one, and warnings and progress messages are dropped.
    if (category == RC_LOG_ERROR) lastError.assign(message, static_cast<std::size_t>(length));
  }
};

// Recast objects come from its own allocator, so each must go back through its matching free
// function and not through delete.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Floors as triangle soup: all six faces, so each floor rasterises as a solid slab.
struct TriangleSoup {
  // Three floats per corner; triangles holds three corner indices per triangle.
  std::vector<float> vertices;
  std::vector<int> triangles;
};

// The bits of i choose the corner: bit 0 takes max x, bit 1 max y, bit 2 max z. Corner 6 (binary
// 110) is therefore min x, max y, max z. kFaces relies on this numbering, and base shifts it past
// earlier boxes: the second box starts at corner 8.
void AddBox(TriangleSoup& soup, const NavBox& box) {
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
    // NaN must be caught here, since the comparison below is false for it and would let it
    // through. A box with min equal to max is accepted.
    if (!std::isfinite(box.min[axis]) || !std::isfinite(box.max[axis])) return false;
    if (box.min[axis] > box.max[axis]) return false;
  }
  return true;
}

std::string CheckInput(const NavMeshBuildInput& input) {
  const NavMeshBuildSettings& s = input.settings;
  if (input.floors.empty()) return "no walkable floor boxes";
  // Written as "not greater than" so that NaN is refused as well.
  if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) return "cell size must be positive";
  if (!(s.agent.radius >= 0.0f) || !(s.agent.height > 0.0f) || !(s.agent.climb >= 0.0f))
    return "agent radius and climb must be >= 0 and height > 0";
  if (!(s.maxSlope >= 0.0f && s.maxSlope < 90.0f)) return "max slope must be in [0, 90)";
  for (std::size_t i = 0; i < input.floors.size(); ++i)
    if (!IsValidBox(input.floors[i])) return fmt::format("floor box {} is not a valid box", i);
  for (std::size_t i = 0; i < input.obstacles.size(); ++i)
    if (!IsValidBox(input.obstacles[i]))
      return fmt::format("obstacle box {} is not a valid box", i);
  return {};
}

// Turns world sizes into whole cells, rounding against the agent: height and radius go up, climb
// goes down. With cellHeight 0.5, a height of 1.75 becomes 4 cells and a climb of 0.75 becomes 1.
// Rounding the other way would let the mesh lead through gaps too low or up steps too high.
rcConfig MakeConfig(const NavMeshBuildInput& input) {
  const NavMeshBuildSettings& s = input.settings;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agent.height / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agent.climb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agent.radius / s.cellSize));
  // Recast wants this in cells: 12 world units are 24 cells at cellSize 0.5.
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  // Both areas count cells, so their size in the world changes with cellSize: 64 cells cover 0.64
  // square units at 0.1 and 16 at 0.5.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = s.cellSize * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;
  glm::vec3 lo(std::numeric_limits<float>::max());
  glm::vec3 hi(std::numeric_limits<float>::lowest());
  // Only floors set the bounds; an obstacle outside them does not enlarge the grid.
  for (const NavBox& box : input.floors) {
    lo = glm::min(lo, box.min);
    hi = glm::max(hi, box.max);
  }
  // Recast rounds span tops up to the next cell. Aligning the grid so the highest floor top
  // lies just above a cell boundary keeps that floor's mesh at its true height instead of up
  // to a cell above it (a flat factory floor then reads y = its top exactly).
  const float top = hi.y;
  // With top 1, bottom 0 and cellHeight 0.5 this gives 3 cells, and lo.y becomes -0.495. The top
  // then lies 2.99 cells up, which rounds to 3. The extra cell keeps the grid's bottom below the
  // lowest floor despite the small upward shift.
  const float cellsBelow = std::ceil((top - lo.y) / s.cellHeight) + 1.0f;
  lo.y = top - cellsBelow * s.cellHeight + 0.01f * s.cellHeight;
  // Room above the highest floor for the agent's height check.
  hi.y += s.agent.height;
  std::memcpy(cfg.bmin, &lo.x, sizeof(cfg.bmin));
  std::memcpy(cfg.bmax, &hi.x, sizeof(cfg.bmax));
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

// The Recast stages up to the polygon meshes; each returns false with ctx.lastError set.
struct RecastStages {
  // Voxelise fills compact, which BuildPolygons reads to fill the other two; CreateDetour needs
  // polys and detail.
  std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact;
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys;
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail;
};

std::string Fail(BuildContext& ctx, const char* stage) {
  return ctx.lastError.empty() ? fmt::format("{} failed", stage)
                               : fmt::format("{} failed: {}", stage, ctx.lastError);
}

// Rasterises the floors and leaves the walkable cells in out.compact. Obstacles are not
// rasterised, only marked later, so their tops never become walkable.
std::string Voxelise(BuildContext& ctx, const NavMeshBuildInput& input, const rcConfig& cfg,
                     RecastStages& out) {
  TriangleSoup soup;
  for (const NavBox& box : input.floors) AddBox(soup, box);
  const int vertexCount = static_cast<int>(soup.vertices.size() / 3);
  const int triangleCount = static_cast<int>(soup.triangles.size() / 3);
  // Triangles start as not walkable and Recast marks those facing up within the slope limit, so
  // the sides and bottoms of the boxes stay unwalkable.
  std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.vertices.data(), vertexCount,
                          soup.triangles.data(), triangleCount, areas.data());

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail(ctx, "height field");
  if (!rcRasterizeTriangles(&ctx, soup.vertices.data(), vertexCount, soup.triangles.data(),
                            areas.data(), triangleCount, *solid, cfg.walkableClimb))
    return Fail(ctx, "rasterisation");
  // This filter can make spans walkable again, so it must run before the two that take walkable
  // spans away; run later, it could undo the ledge filter.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  out.compact.reset(rcAllocCompactHeightfield());
  if (!out.compact ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *out.compact))
    return Fail(ctx, "compact height field");
  // An obstacle blocks every floor cell an agent standing there would reach into, so its box
  // reaches down by the agent height. Marking before erosion widens it by the agent radius.
  for (const NavBox& box : input.obstacles) {
    // With agent height 2, a box starting at y 1.5 reaches down to -0.5 and blocks a floor at 0.
    // One starting at 2.5 reaches only 0.5 and leaves that floor open to walk under.
    glm::vec3 lo = box.min - glm::vec3(0.0f, input.settings.agent.height, 0.0f);
    rcMarkBoxArea(&ctx, &lo.x, &box.max.x, RC_NULL_AREA, *out.compact);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *out.compact)) return Fail(ctx, "erosion");
  return {};
}

std::string BuildPolygons(BuildContext& ctx, const rcConfig& cfg, RecastStages& stages) {
  rcCompactHeightfield& chf = *stages.compact;
  // Regions are grown from the distance field, so it has to be built first.
  if (!rcBuildDistanceField(&ctx, chf)) return Fail(ctx, "distance field");
  if (!rcBuildRegions(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return Fail(ctx, "regions");
  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return Fail(ctx, "contours");
  stages.polys.reset(rcAllocPolyMesh());
  if (!stages.polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *stages.polys))
    return Fail(ctx, "polygon mesh");
  stages.detail.reset(rcAllocPolyMeshDetail());
  if (!stages.detail || !rcBuildPolyMeshDetail(&ctx, *stages.polys, chf, cfg.detailSampleDist,
                                               cfg.detailSampleMaxError, *stages.detail))
    return Fail(ctx, "detail mesh");
  // Checked here so the caller gets the reason; Detour would refuse both cases with a bare false.
  // Its vertex indices have 16 bits, which sets the limit below.
  if (stages.polys->npolys == 0) return "nothing is walkable (floors too small or all covered)";
  if (stages.polys->nverts >= 0xffff) return "level too large for one navigation tile";
  return {};
}

std::string CreateDetour(const rcConfig& cfg, const NavMeshBuildSettings& s, RecastStages& stages,
                         NavMeshData::Impl& impl) {
  rcPolyMesh& pm = *stages.polys;
  rcPolyMeshDetail& dm = *stages.detail;
  // The query filter set up below accepts only polygons carrying this flag, so one left at 0 can
  // never be part of a path.
  for (int i = 0; i < pm.npolys; ++i)
    pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkablePolyFlag : 0;

  dtNavMeshCreateParams params{};
  // These pointers only borrow the Recast arrays. Detour copies them into one new block, so the
  // stages can be freed after the build.
  params.verts = pm.verts;
  params.vertCount = pm.nverts;
  params.polys = pm.polys;
  params.polyAreas = pm.areas;
  params.polyFlags = pm.flags;
  params.polyCount = pm.npolys;
  params.nvp = pm.nvp;
  params.detailMeshes = dm.meshes;
  params.detailVerts = dm.verts;
  params.detailVertsCount = dm.nverts;
  params.detailTris = dm.tris;
  params.detailTriCount = dm.ntris;
  // World units here, unlike the cell counts of the same names in cfg.
  params.walkableHeight = s.agent.height;
  params.walkableRadius = s.agent.radius;
  params.walkableClimb = s.agent.climb;
  std::memcpy(params.bmin, pm.bmin, sizeof(params.bmin));
  std::memcpy(params.bmax, pm.bmax, sizeof(params.bmax));
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return "navigation data could not be made";
  impl.mesh.reset(dtAllocNavMesh());
  if (!impl.mesh) {
    // No mesh has taken the block over yet, so it must be freed by hand.
    dtFree(data);
    return "out of memory";
  }
  // The mesh owns the data from here on (DT_TILE_FREE_DATA), also when init fails.
  if (dtStatusFailed(impl.mesh->init(data, dataSize, DT_TILE_FREE_DATA)))
    return "navigation mesh init failed";
  impl.query.reset(dtAllocNavMeshQuery());
  // The query keeps a pointer to the mesh, so the two must stay together in impl. kMaxSearchNodes
  // caps the nodes one search can use.
  if (!impl.query || dtStatusFailed(impl.query->init(impl.mesh.get(), kMaxSearchNodes)))
    return "navigation query init failed";
  impl.filter.setIncludeFlags(kWalkablePolyFlag);
  impl.filter.setExcludeFlags(0);
  impl.shape = s.agent;
  impl.polygonCount = pm.npolys;
  return {};
}

}  // namespace

// On success error is empty and mesh is set; on failure mesh stays unset and the partly filled
// impl is freed on return.
NavMeshBuildResult NavMeshBuilder::Build(const NavMeshBuildInput& input) {
  NavMeshBuildResult result;
  result.error = CheckInput(input);
  if (!result.error.empty()) return result;
  const rcConfig cfg = MakeConfig(input);
  // Recast rounds the grid size to the nearest cell, so a floor 0.04 wide at cellSize 0.1 gives
  // width 0 and ends here.
  if (cfg.width <= 0 || cfg.height <= 0) {
    result.error = "floor boxes cover no area";
    return result;
  }
  BuildContext ctx;
  RecastStages stages;
  auto impl = std::make_unique<NavMeshData::Impl>();
  result.error = Voxelise(ctx, input, cfg, stages);
  if (result.error.empty()) result.error = BuildPolygons(ctx, cfg, stages);
  if (result.error.empty()) result.error = CreateDetour(cfg, input.settings, stages, *impl);
  if (result.error.empty()) result.mesh = std::make_shared<const NavMeshData>(std::move(impl));
  return result;
}

}  // namespace engine
