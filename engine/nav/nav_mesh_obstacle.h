#pragma once
// Marks an object (a machine, a wall) as a static obstacle: its box (center and size in the
// object's local space, world axis-aligned after the transform) is cut out of the floor,
// widened by the agent radius. Like a baked obstacle it counts when the mesh is built; with
// `carve` set, turning it on or off rebuilds the mesh before the next agent update.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/nav/nav_mesh_data.h"

namespace engine {

class NavMeshObstacle : public Component {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  // Read when the obstacle is enabled or disabled.
  bool carve = false;

  template <class F>
  static void Describe(F& f) {
    f.Field("center", &NavMeshObstacle::center)
        .Field("size", &NavMeshObstacle::size)
        .Field("carve", &NavMeshObstacle::carve);
  }

  // The obstacle box in world space. O(transform depth).
  NavBox WorldBox() const;

  // Registers with the navigation world (a rebuild when carving).
  void OnEnable() override;
  // Leaves the navigation world (a rebuild when carving).
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }
};

}  // namespace engine
