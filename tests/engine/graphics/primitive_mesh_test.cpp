/*
 * Builds the mesh of a primitive type and checks its geometry: bounds, triangle winding and
 * normals. The same checks run on all listed shapes, with the plane as the one exception in how
 * "outside" is defined.
 */
#include "engine/graphics/primitive_mesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// The expected bounding box; the plane's has no height.
struct ShapeCase {
  PrimitiveType type;
  glm::vec3 min, max;
};

TEST(PrimitiveMeshTest, ShapesHaveTheirUnitSizesAndOutwardFaces) {
  const ShapeCase cases[] = {
      {PrimitiveType::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveType::Cylinder, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveType::Capsule, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveType::Plane, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.type)));
    PrimitiveMesh m = MakePrimitiveMesh(c.type);
    // Positions and normals are parallel arrays read through the same index, and three indices
    // make a triangle.
    ASSERT_EQ(m.positions.size(), m.normals.size());
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Starts inside out, so the first position replaces both bounds.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (glm::vec3 p : m.positions) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(lo[k], c.min[k], 1e-4f);
      EXPECT_NEAR(hi[k], c.max[k], 1e-4f);
    }
    glm::vec3 centre = (c.min + c.max) * 0.5f;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                d = m.positions[m.indices[i + 2]];
      // The cross product follows the winding order and is zero for a triangle without area, which
      // the next line rules out.
      glm::vec3 n = glm::cross(b - a, d - a);
      ASSERT_GT(glm::length(n), 0.0f);
      // Counter-clockwise seen from outside: the face normal points away from the centre.
      glm::vec3 out = (a + b + d) / 3.0f - centre;
      // The plane's centre lies in its own surface, so the outward vector would be perpendicular
      // to the normal and the dot product zero. Up is used instead.
      if (c.type == PrimitiveType::Plane) out = {0, 1, 0};
      EXPECT_GT(glm::dot(n, out), 0.0f) << "triangle " << i / 3;
    }
    // The stored normals are checked for length only; the direction test above uses the winding.
    for (glm::vec3 n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
  }
}

}  // namespace
}  // namespace engine
