#pragma once
// Triangle meshes of the built-in primitives (see mesh_renderer.h for their unit sizes), with
// outward normals and counter-clockwise front faces as seen from outside in a right-handed
// view; the renderer uploads each once.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/graphics/mesh_renderer.h"

namespace engine {

struct PrimitiveMesh {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<std::uint32_t> indices;  // triangles
};

// Builds the mesh of one primitive. O(vertices); a few thousand vertices at most.
PrimitiveMesh MakePrimitiveMesh(PrimitiveType type);

}  // namespace engine
