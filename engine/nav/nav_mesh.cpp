/*
 * Serves navigation settings and nearest-point queries to game code through static calls. The
 * settings live in a service of the current runtime, so each setter or getter looks it up again
 * and no copy is held here. Queries go to the mesh that the navigation world hands out.
 */
#include "engine/nav/nav_mesh.h"

#include <glm/geometric.hpp>

#include "engine/core/runtime.h"
#include "engine/nav/navigation_world.h"

namespace engine {
namespace {

// The run's settings: a service, so a new runtime starts from the defaults.
struct NavSettings : Service {
  explicit NavSettings(Runtime&) {}
  float avoidancePredictionTime = NavMesh::kDefaultAvoidancePredictionTime;
  int pathfindingIterationsPerFrame = NavMesh::kDefaultPathfindingIterationsPerFrame;
};

NavSettings& NavRunSettings() {
  return Runtime::Instance().GetService<NavSettings>();
}

}  // namespace

float NavMesh::avoidancePredictionTime() {
  return NavRunSettings().avoidancePredictionTime;
}

// Stored as given: a value below the crowd's minimum still reads back unchanged here.
void NavMesh::SetAvoidancePredictionTime(float seconds) {
  NavRunSettings().avoidancePredictionTime = seconds;
}

int NavMesh::pathfindingIterationsPerFrame() {
  return NavRunSettings().pathfindingIterationsPerFrame;
}

void NavMesh::SetPathfindingIterationsPerFrame(int iterations) {
  NavRunSettings().pathfindingIterationsPerFrame = iterations;
}

std::optional<NavMeshHit> NavMesh::SamplePosition(const glm::vec3& source, float maxDistance) {
  NavigationWorld& world = Runtime::Instance().GetService<NavigationWorld>();
  const NavMeshData* mesh = world.Mesh();
  if (!mesh) return std::nullopt;
  const std::optional<glm::vec3> found = mesh->SamplePosition(source, maxDistance);
  if (!found) return std::nullopt;
  // The distance is straight-line and counts height: a source 3 across and 4 above the point gives
  // 5.
  return NavMeshHit{*found, glm::distance(source, *found)};
}

}  // namespace engine
