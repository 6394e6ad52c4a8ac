#pragma once
// Physics: the game-facing queries and settings of the current runtime's physics world, in
// the runtime's vocabulary. Each call reaches Runtime::Instance().GetService<PhysicsWorld>().
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "engine/physics/physics_world.h"

namespace engine {

class Collider;

class Physics {
 public:
  static constexpr int kAllLayers = -1;
  static constexpr int kIgnoreRaycastLayer = 2;
  // Every layer but "Ignore Raycast".
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

  // World gravity (default (0, -9.81, 0)).
  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& g);
  // Makes colliders on layers a and b pass through each other (no triggers, no contacts) or,
  // with ignore false, meet again. Symmetric; out-of-range layers are ignored. O(1).
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  // Every enabled collider on a layer of `layerMask` that overlaps or touches the sphere,
  // triggers included. O(colliders near the sphere) after bringing moved colliders up to date.
  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                              int layerMask = kAllLayers);
  // The nearest collider the ray meets within maxDistance, or none. Colliders that contain
  // the origin are not hit. O(colliders).
  static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance = 1e30f,
                                           int layerMask = kDefaultRaycastLayers,
                                           bool hitTriggers = true);
};

}  // namespace engine
