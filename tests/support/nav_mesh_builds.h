#pragma once
// The navigation mesh builder the test programs run with (see nav_mesh_builds.cpp).
#include "engine/nav/navigation_world.h"

namespace testing_support {

// Hands the engine's mesh builder to every navigation world again.
void RestoreNavMeshBuilder();

// While it lives, navigation worlds build no meshes: only baked ones load.
class WithoutNavMeshBuilder {
 public:
  WithoutNavMeshBuilder() { engine::NavigationWorld::SetMeshBuilder(nullptr); }
  ~WithoutNavMeshBuilder() { RestoreNavMeshBuilder(); }
  WithoutNavMeshBuilder(const WithoutNavMeshBuilder&) = delete;
  WithoutNavMeshBuilder& operator=(const WithoutNavMeshBuilder&) = delete;
};

}  // namespace testing_support
