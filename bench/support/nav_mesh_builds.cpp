// Every benchmark program builds the navigation meshes its scenes have no baked file for, as
// the game does.
#include "engine/nav/build/nav_mesh_builder.h"
#include "engine/nav/navigation_world.h"

namespace {

const bool kBuildsNavMeshes =
    (engine::NavigationWorld::SetMeshBuilder(&engine::NavMeshBuilder::Build), true);

}  // namespace
