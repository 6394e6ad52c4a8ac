#pragma once
// Marks an object as walkable floor: its box (center and size in the object's local space,
// world axis-aligned after the transform) contributes its top face to the navigation mesh.
// The first enabled surface's agent settings shape the whole mesh. Adding or removing a
// surface rebuilds the mesh before the next agent update.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/nav/nav_mesh_data.h"

namespace engine {

class NavMeshSurface : public Component {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float maxSlope = 45.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("center", &NavMeshSurface::center)
        .Field("size", &NavMeshSurface::size)
        .Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("agentClimb", &NavMeshSurface::agentClimb)
        .Field("maxSlope", &NavMeshSurface::maxSlope);
  }

  // The floor box in world space. O(transform depth).
  NavBox WorldBox() const;

  // Registers with the navigation world; the mesh is rebuilt before the next agent update.
  void OnEnable() override;
  // Leaves the navigation world; the mesh is rebuilt without this floor.
  void OnDisable() override;
  bool WantsUpdates() const override { return false; }
};

}  // namespace engine
