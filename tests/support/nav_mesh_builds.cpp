// Every test program builds the navigation meshes its scenes have no baked file for, as the
// game does; a test of the baked-only case takes the builder away and hands it back
// (WithoutNavMeshBuilder in nav_mesh_builds.h).
#include "support/nav_mesh_builds.h"

#include "engine/nav/build/nav_mesh_builder.h"

namespace testing_support {
namespace {

const bool kBuildsNavMeshes = (RestoreNavMeshBuilder(), true);

}  // namespace

void RestoreNavMeshBuilder() {
  engine::NavigationWorld::SetMeshBuilder(&engine::NavMeshBuilder::Build);
}

}  // namespace testing_support
