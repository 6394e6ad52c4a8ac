/*
 * Builds a one-tile Detour navigation mesh from floor and obstacle boxes by running the Recast
 * stages. Build checks the input, derives one rcConfig, then runs Voxelise, BuildPolygons and
 * CreateDetour in that order, each only if the one before succeeded. RecastStages carries the
 * compact height field from the first to the second, and the polygon and detail meshes on to the
 * third. The mesh, query and filter end up in the Impl that the returned NavMeshData takes over.
 */
#include "engine/nav/build/nav_mesh_builder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <cstring>

#include "engine/nav/detour_mesh.h"
#include "engine/nav/build/nav_build_config.h"

namespace engine {
namespace {

// Keeps the last error Recast reports so a failed step can say why.
class BuildContext : public rcContext {
 public:
  // True turns logging on; with it off, rcContext does not call doLog and lastError stays empty.
  BuildContext() : rcContext(true) {}
  std::string lastError;

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR) lastError.assign(message, static_cast<std::size_t>(length));
  }
};

// Recast objects come from its own allocator, so each type goes back through its matching rcFree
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

rcConfig MakeConfig(const NavMeshBuildInput& input) {
  const NavGridConfig grid = MakeNavGridConfig(input);
  rcConfig cfg{};
  cfg.cs = grid.cellSize;
  cfg.ch = grid.cellHeight;
  cfg.walkableSlopeAngle = grid.maxSlope;
  cfg.walkableHeight = grid.walkableHeight;
  cfg.walkableClimb = grid.walkableClimb;
  cfg.walkableRadius = grid.walkableRadius;
  cfg.maxEdgeLen = grid.maxEdgeLength;
  cfg.maxSimplificationError = grid.maxSimplificationError;
  cfg.minRegionArea = grid.minRegionArea;
  cfg.mergeRegionArea = grid.mergeRegionArea;
  // Detour refuses polygons with more vertices than this constant, so it is used here in place of
  // the grid's own limit.
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = grid.detailSampleDistance;
  cfg.detailSampleMaxError = grid.detailSampleMaxError;
  std::memcpy(cfg.bmin, &grid.boundsMin.x, sizeof(cfg.bmin));
  std::memcpy(cfg.bmax, &grid.boundsMax.x, sizeof(cfg.bmax));
  // Rounds to the nearest cell: a side of 10 with cells of 0.3 gives int(33.33 + 0.5) = 33. A side
  // under half a cell gives 0, which Build refuses.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

// The Recast stages up to the polygon meshes; each returns false with ctx.lastError set.
struct RecastStages {
  std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact;
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys;
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail;
};

// Reads "erosion failed: ..." when Recast logged an error, and plain "contours failed" when, for
// example, the allocation returned null before Recast could log anything.
Failure StageFailed(BuildContext& ctx, const char* stage) {
  return engine::Fail(ctx.lastError.empty() ? fmt::format("{} failed", stage)
                                            : fmt::format("{} failed: {}", stage, ctx.lastError));
}

Status Voxelise(BuildContext& ctx, const NavMeshBuildInput& input, const rcConfig& cfg,
                RecastStages& out) {
  NavTriangleSoup soup = FloorTriangles(input);
  const int vertexCount = static_cast<int>(soup.vertices.size() / 3);
  const int triangleCount = static_cast<int>(soup.triangles.size() / 3);
  // rcMarkWalkableTriangles writes only the triangles it finds walkable, so the rest must start as
  // RC_NULL_AREA. Of a box's 12 triangles, just the two on top face up; the sides and bottom stay
  // unwalkable.
  std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.vertices.data(), vertexCount,
                          soup.triangles.data(), triangleCount, areas.data());

  // Needed only until the compact field is built from it, so it is freed when this function
  // returns.
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return StageFailed(ctx, "height field");
  if (!rcRasterizeTriangles(&ctx, soup.vertices.data(), vertexCount, soup.triangles.data(),
                            areas.data(), triangleCount, *solid, cfg.walkableClimb))
    return StageFailed(ctx, "rasterisation");
  // This filter can make spans walkable while the next two only take that away, so it goes first
  // and what it adds is still tested for ledges and headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  out.compact.reset(rcAllocCompactHeightfield());
  if (!out.compact ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *out.compact))
    return StageFailed(ctx, "compact height field");
  // Marking before erosion widens each obstacle by the agent radius.
  for (const NavBox& box : input.obstacles) {
    const NavBox cleared = ObstacleClearance(box, input.settings);
    // Recast reads three floats from each pointer, which works because glm::vec3 keeps x, y and z
    // side by side.
    rcMarkBoxArea(&ctx, &cleared.min.x, &cleared.max.x, RC_NULL_AREA, *out.compact);
  }
  // Also pulls the mesh back from the floor's outer edges. A radius of 0.5 with cells of 0.3 is
  // ceil(1.67) = 2 cells, a gap of about 0.6.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *out.compact))
    return StageFailed(ctx, "erosion");
  return Ok();
}

Status BuildPolygons(BuildContext& ctx, const rcConfig& cfg, RecastStages& stages) {
  rcCompactHeightfield& chf = *stages.compact;
  // rcBuildRegions grows its regions from these distances, so this has to run first.
  if (!rcBuildDistanceField(&ctx, chf)) return StageFailed(ctx, "distance field");
  if (!rcBuildRegions(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return StageFailed(ctx, "regions");
  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return StageFailed(ctx, "contours");
  stages.polys.reset(rcAllocPolyMesh());
  if (!stages.polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *stages.polys))
    return StageFailed(ctx, "polygon mesh");
  stages.detail.reset(rcAllocPolyMeshDetail());
  if (!stages.detail || !rcBuildPolyMeshDetail(&ctx, *stages.polys, chf, cfg.detailSampleDist,
                                               cfg.detailSampleMaxError, *stages.detail))
    return StageFailed(ctx, "detail mesh");
  // Recast does not treat an empty mesh as an error, so the case is caught here.
  if (stages.polys->npolys == 0)
    return engine::Fail("nothing is walkable (floors too small or all covered)");
  // Vertex indices are 16 bits wide and 0xffff marks an unused slot, so the count must stay below
  // it.
  if (stages.polys->nverts >= 0xffff) return engine::Fail("level too large for one navigation tile");
  return Ok();
}

Status CreateDetour(const rcConfig& cfg, const NavMeshBuildSettings& s, RecastStages& stages,
                    NavMeshData::Impl& impl) {
  rcPolyMesh& pm = *stages.polys;
  rcPolyMeshDetail& dm = *stages.detail;
  // The filter set up below passes polygons that share a flag bit with it, so a polygon left at 0
  // cannot be walked on.
  for (int i = 0; i < pm.npolys; ++i)
    pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? kWalkablePolyFlag : 0;

  dtNavMeshCreateParams params{};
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
  // Detour wants these in world units, so they come from the settings; the cfg fields of the same
  // names count voxels and cells.
  params.walkableHeight = s.agent.height;
  params.walkableRadius = s.agent.radius;
  params.walkableClimb = s.agent.climb;
  // Mesh vertices are stored as whole cell steps from bmin, so the bounds, cs and ch must be those
  // the mesh was built with.
  std::memcpy(params.bmin, pm.bmin, sizeof(params.bmin));
  std::memcpy(params.bmax, pm.bmax, sizeof(params.bmax));
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize))
    return engine::Fail("navigation data could not be made");
  impl.mesh.reset(dtAllocNavMesh());
  if (!impl.mesh) {
    // Until init is called the data still belongs to this function.
    dtFree(data);
    return engine::Fail("out of memory");
  }
  // The mesh owns the data from here on (DT_TILE_FREE_DATA), also when init fails.
  if (dtStatusFailed(impl.mesh->init(data, dataSize, DT_TILE_FREE_DATA)))
    return engine::Fail("navigation mesh init failed");
  // The query keeps a plain pointer to the mesh, so both are held in the same impl.
  impl.query.reset(dtAllocNavMeshQuery());
  if (!impl.query || dtStatusFailed(impl.query->init(impl.mesh.get(), kMaxSearchNodes)))
    return engine::Fail("navigation query init failed");
  impl.filter.setIncludeFlags(kWalkablePolyFlag);
  impl.filter.setExcludeFlags(0);
  return Ok();
}

}  // namespace

NavMeshBuild NavMeshBuilder::Build(const NavMeshBuildInput& input) {
  // Has to come first: MakeNavGridConfig divides by the cell sizes and takes its bounds from the
  // floors, which without a floor would stay inside out.
  if (Status checked = CheckNavBuildInput(input); !checked) return Fail(checked.error());
  const rcConfig cfg = MakeConfig(input);
  if (cfg.width <= 0 || cfg.height <= 0) return Fail("floor boxes cover no area");
  BuildContext ctx;
  RecastStages stages;
  auto impl = std::make_unique<NavMeshData::Impl>();
  Status built = Voxelise(ctx, input, cfg, stages);
  if (built) built = BuildPolygons(ctx, cfg, stages);
  if (built) built = CreateDetour(cfg, input.settings, stages, *impl);
  if (!built) return Fail(built.error());
  return std::shared_ptr<const NavMeshData>(std::make_shared<const NavMeshData>(
      std::move(impl), input.settings.agent, stages.polys->npolys));
}

}  // namespace engine
