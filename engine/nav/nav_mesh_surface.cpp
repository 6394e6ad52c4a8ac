/*
 * Registers a walkable floor box with the navigation world while it is enabled.
 */
#include "engine/nav/nav_mesh_surface.h"

#include "engine/core/runtime.h"
#include "engine/nav/navigation_world.h"

namespace engine {

NavBox NavMeshSurface::WorldBox() const {
  return WorldBoxOf(*transform(), center, size);
}

void NavMeshSurface::OnEnable() {
  Runtime::Instance().GetService<NavigationWorld>().AddSurface(this);
}

void NavMeshSurface::OnDisable() {
  // FindService may give null, and leaving must not create the world.
  if (auto* world = Runtime::Instance().FindService<NavigationWorld>()) world->RemoveSurface(this);
}

}  // namespace engine
