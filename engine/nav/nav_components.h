#pragma once
// Registers the navigation components with the component registry, so scene files can
// create and configure them.
namespace engine {

// Registers NavMeshAgent, NavMeshObstacle and NavMeshSurface. Idempotent; O(1).
void RegisterNavigationComponents();

}  // namespace engine
