#pragma once
// What both navigation backends share before voxelising: the input checks, the grid and Recast
// parameters derived from the build settings, and floors as triangle geometry. Keeping this in
// one place is what makes the desktop and the browser build the same mesh from the same level.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/nav/nav_mesh_build_input.h"

namespace engine {

// Recast's build parameters in its own units (cells and voxels where it counts in them).
struct NavGridConfig {
  float cellSize = 0.0f;
  float cellHeight = 0.0f;
  float maxSlope = 0.0f;
  int walkableHeight = 0;  // voxels
  int walkableClimb = 0;   // voxels
  int walkableRadius = 0;  // cells
  int maxEdgeLength = 0;   // cells
  float maxSimplificationError = 0.0f;
  int minRegionArea = 0;    // cells
  int mergeRegionArea = 0;  // cells
  int maxVertsPerPoly = 6;
  float detailSampleDistance = 0.0f;
  float detailSampleMaxError = 0.0f;
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
  int width = 0;   // cells along x
  int height = 0;  // cells along z
};

// Floors as triangle soup: all six faces, so each floor rasterises as a solid slab.
struct NavTriangleSoup {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices per triangle
};

// Fails with why the input cannot be built (empty floors, bad settings, a box that is not
// finite or is inside out). O(boxes).
Status CheckNavBuildInput(const NavMeshBuildInput& input);
// The grid over the floors and the Recast parameters of the settings. O(floors).
NavGridConfig MakeNavGridConfig(const NavMeshBuildInput& input);
// The triangles of every floor box. O(floors).
NavTriangleSoup FloorTriangles(const NavMeshBuildInput& input);
// The box an obstacle clears in the compact height field: reaching down by the agent height,
// so every floor cell an agent standing there would reach into is blocked.
NavBox ObstacleClearance(const NavBox& obstacle, const NavMeshBuildSettings& settings);

}  // namespace engine
