/*
 * Hands the agent, obstacle and surface component types to the shared registry in one call and
 * keeps no state.
 */
#include "engine/nav/nav_components.h"

#include "engine/assets/fields.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"

namespace engine {

void RegisterNavigationComponents() {
  ComponentRegistry::Instance().RegisterAll<NavMeshAgent, NavMeshObstacle, NavMeshSurface>();
}

}  // namespace engine
