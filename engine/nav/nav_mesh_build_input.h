#pragma once
// What a navigation mesh is made from: floor boxes whose top faces are walkable, obstacle boxes
// that cut holes into the floor, and the agent and voxel settings. The run-time side reads this
// too (baked meshes are checked against the input they were made for); building a mesh from it
// is the build-time side's work (engine/nav/build).
#include <memory>
#include <string>
#include <vector>

#include "engine/base/result.h"
#include "engine/nav/nav_mesh_data.h"

namespace engine {

struct NavMeshBuildSettings {
  NavAgentShape agent;
  // Voxel size across and up; smaller is more exact and slower to build. Mesh heights are
  // exact for floors level with the highest floor top; lower floors may read up to
  // cellHeight above their tops.
  float cellSize = 0.1f;
  float cellHeight = 0.1f;
  // Steepest walkable surface, in degrees.
  float maxSlope = 45.0f;
};

struct NavMeshBuildInput {
  std::vector<NavBox> floors;
  std::vector<NavBox> obstacles;
  NavMeshBuildSettings settings;
};

// A built mesh (never null), or why it could not be built.
using NavMeshBuild = Result<std::shared_ptr<const NavMeshData>>;

// Builds a mesh from its input (NavMeshBuilder::Build is the one the engine has).
using NavMeshBuildFunction = NavMeshBuild (*)(const NavMeshBuildInput& input);

}  // namespace engine
