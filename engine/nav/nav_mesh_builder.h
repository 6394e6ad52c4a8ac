#pragma once
// Builds a navigation mesh from box geometry: floor boxes whose top faces are walkable, and
// obstacle boxes (machines, walls) that cut holes into the floor, widened by the agent radius.
// One tile covers the whole level, which is plenty for a factory floor.
#include <memory>
#include <string>
#include <vector>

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

struct NavMeshBuildResult {
  std::shared_ptr<const NavMeshData> mesh;  // null on failure
  std::string error;                        // why it failed; empty on success
};

class NavMeshBuilder {
 public:
  // Builds the mesh. Never throws; bad settings, empty input or a level with nothing walkable
  // come back as an error text. Cost: voxelises the level (milliseconds for a factory floor);
  // call it at level start, not per frame.
  static NavMeshBuildResult Build(const NavMeshBuildInput& input);
};

}  // namespace engine
