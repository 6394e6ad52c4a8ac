#pragma once
// Builds a navigation mesh from box geometry (nav_mesh_build_input.h): floor boxes whose top
// faces are walkable, and obstacle boxes (machines, walls) that cut holes into the floor, widened
// by the agent radius. One tile covers the whole level, which is plenty for a factory floor.
//
// Build-time code: the level tools bake meshes with it, and a program that lets levels rebuild
// their mesh on the spot links it and hands Build to NavigationWorld::SetMeshBuilder.
#include "engine/nav/nav_mesh_build_input.h"

namespace engine {

class NavMeshBuilder {
 public:
  // Builds the mesh. Never throws; bad settings, empty input or a level with nothing walkable
  // fail with the reason. Cost: voxelises the level (milliseconds for a factory floor);
  // call it at level start, not per frame.
  static NavMeshBuild Build(const NavMeshBuildInput& input);
};

}  // namespace engine
