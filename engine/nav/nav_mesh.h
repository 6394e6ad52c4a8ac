#pragma once
// The navigation settings and queries game code reaches as `NavMesh::...`.
// The two settings are read by the navigation world every frame, so a change reaches the
// crowd at the next agent update. They belong to the current runtime (the level sets them when
// it starts): a new runtime starts from the defaults.
#include <glm/vec3.hpp>
#include <optional>

namespace engine {

struct NavMeshHit {
  glm::vec3 position{0.0f};
  float distance = 0.0f;
};

class NavMesh {
 public:
  // Defaults before any level sets them.
  static constexpr float kDefaultAvoidancePredictionTime = 2.0f;
  static constexpr int kDefaultPathfindingIterationsPerFrame = 100;

  // How far ahead, in seconds, agents look when avoiding each other (the crowd's avoidance
  // horizon). Values below NavCrowd::kMinAvoidanceHorizon are raised to it by the crowd.
  // The getters and setters cost a service look-up; not during Runtime::Reset().
  static float avoidancePredictionTime();
  static void SetAvoidancePredictionTime(float seconds);
  // Path-search iterations the crowd may spend per frame, shared by all agents (at least 1).
  static int pathfindingIterationsPerFrame();
  static void SetPathfindingIterationsPerFrame(int iterations);

  // Nearest point on the current navigation mesh within maxDistance of source, or nothing
  // (also when no mesh exists). Builds the mesh first if the level changed. Not during a
  // mesh rebuild.
  static std::optional<NavMeshHit> SamplePosition(const glm::vec3& source, float maxDistance);
};

}  // namespace engine
