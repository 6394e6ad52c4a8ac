/*
 * Registers a box obstacle with the navigation world while it is enabled, and works out its world
 * box for the mesh build.
 */
#include "engine/nav/nav_mesh_obstacle.h"

#include "engine/core/runtime.h"
#include "engine/nav/navigation_world.h"

namespace engine {

NavBox NavMeshObstacle::WorldBox() const {
  return WorldBoxOf(*transform(), center, size);
}

void NavMeshObstacle::OnEnable() {
  Runtime::Instance().GetService<NavigationWorld>().AddObstacle(this);
}

void NavMeshObstacle::OnDisable() {
  if (auto* world = Runtime::Instance().FindService<NavigationWorld>()) world->RemoveObstacle(this);
}

}  // namespace engine
