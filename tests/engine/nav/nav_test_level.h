#pragma once
// The levels the navigation tests walk: a 20 x 20 floor (top at y = 0) with a 4 x 4 box in the
// middle, so the straight line from (-6, 0, 0) to (6, 0, 0) is blocked.
#include <glm/vec3.hpp>
#include <memory>

#include "engine/nav/build/nav_mesh_builder.h"

namespace engine::navtest {

inline NavBox Floor20() {
  return {{-10.0f, -0.5f, -10.0f}, {10.0f, 0.0f, 10.0f}};
}
inline NavBox CentreBox() {
  return {{-2.0f, 0.0f, -2.0f}, {2.0f, 2.0f, 2.0f}};
}

inline NavMeshBuildInput FloorWithBox() {
  NavMeshBuildInput input;
  input.floors = {Floor20()};
  input.obstacles = {CentreBox()};
  return input;
}

inline std::shared_ptr<const NavMeshData> BuildOrNull(const NavMeshBuildInput& input) {
  return NavMeshBuilder::Build(input).ValueOr(nullptr);
}

// True when p lies inside the box's footprint (x/z), grown by margin.
inline bool InFootprint(const glm::vec3& p, const NavBox& box, float margin) {
  return p.x > box.min.x - margin && p.x < box.max.x + margin && p.z > box.min.z - margin &&
         p.z < box.max.z + margin;
}

}  // namespace engine::navtest
