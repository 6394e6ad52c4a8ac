#include "engine/graphics/primitive_mesh.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>

namespace engine {
namespace {

constexpr int kSegments = 16;  // around the y axis
constexpr int kArcSteps = 5;   // per quarter circle of a rounded profile

// One point of a profile revolved about y: distance from the axis, height, and the normal in
// the (radial, y) plane.
struct ProfilePoint {
  float radius;
  float y;
  glm::vec2 normal;
};

// Appends a triangle turned so its winding agrees with the vertex normals (outward); slivers
// of zero area, which the revolved profiles make at poles and creases, are dropped.
void AddTriangle(PrimitiveMesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  glm::vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
  if (glm::dot(n, n) < 1e-12f) return;
  if (glm::dot(n, m.normals[a] + m.normals[b] + m.normals[c]) < 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

PrimitiveMesh Lathe(const std::vector<ProfilePoint>& profile) {
  PrimitiveMesh m;
  for (const ProfilePoint& p : profile) {
    for (int s = 0; s <= kSegments; ++s) {
      float angle = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
      float cx = std::cos(angle), cz = std::sin(angle);
      m.positions.emplace_back(p.radius * cx, p.y, p.radius * cz);
      m.normals.push_back(glm::normalize(glm::vec3(p.normal.x * cx, p.normal.y, p.normal.x * cz)));
    }
  }
  const auto row = static_cast<std::uint32_t>(kSegments + 1);
  for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
      std::uint32_t a = i * row + s, b = a + 1, c = a + row, d = c + 1;
      AddTriangle(m, a, c, b);
      AddTriangle(m, b, c, d);
    }
  }
  return m;
}

// An arc of the ellipse with radii (rx across, ry up) about (0, cy), from angle a0 to a1
// (0 = pointing out, pi/2 = up).
void AddArc(std::vector<ProfilePoint>& out, float rx, float ry, float cy, float a0, float a1,
            int steps) {
  for (int i = 0; i <= steps; ++i) {
    float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
    float c = std::cos(a), s = std::sin(a);
    out.push_back({rx * c, cy + ry * s, glm::normalize(glm::vec2(ry * c, rx * s))});
  }
}

PrimitiveMesh Box() {
  PrimitiveMesh m;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      glm::vec3 n = axes[axis] * sign;
      glm::vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
      auto base = static_cast<std::uint32_t>(m.positions.size());
      for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        m.positions.push_back(0.5f * (n + c.x * u + c.y * v));
        m.normals.push_back(n);
      }
      AddTriangle(m, base, base + 1, base + 2);
      AddTriangle(m, base, base + 2, base + 3);
    }
  }
  return m;
}

PrimitiveMesh Plane() {
  PrimitiveMesh m;
  for (glm::vec2 c : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f, 0.5f),
                      glm::vec2(-0.5f, 0.5f)}) {
    m.positions.emplace_back(c.x, 0.0f, c.y);
    m.normals.emplace_back(0.0f, 1.0f, 0.0f);
  }
  AddTriangle(m, 0, 1, 2);
  AddTriangle(m, 0, 2, 3);
  return m;
}

}  // namespace

PrimitiveMesh MakePrimitiveMesh(PrimitiveType type) {
  const float half_pi = glm::half_pi<float>();
  std::vector<ProfilePoint> profile;
  switch (type) {
    case PrimitiveType::Box:
      return Box();
    case PrimitiveType::Plane:
      return Plane();
    case PrimitiveType::Sphere:
      AddArc(profile, 0.5f, 0.5f, 0.0f, -half_pi, half_pi, 2 * kArcSteps);
      return Lathe(profile);
    case PrimitiveType::Capsule:
      // Ends half as tall as they are wide, so a capsule sized twice as tall as wide (a figure)
      // gets round ends over a straight middle.
      AddArc(profile, 0.5f, 0.25f, -0.25f, -half_pi, 0.0f, kArcSteps);
      AddArc(profile, 0.5f, 0.25f, 0.25f, 0.0f, half_pi, kArcSteps);
      return Lathe(profile);
    case PrimitiveType::Cylinder:
      // Caps and side meet at hard edges, so their rim points repeat with their own normals.
      profile = {{0.0f, -0.5f, {0, -1}}, {0.5f, -0.5f, {0, -1}}, {0.5f, -0.5f, {1, 0}},
                 {0.5f, 0.5f, {1, 0}},   {0.5f, 0.5f, {0, 1}},   {0.0f, 0.5f, {0, 1}}};
      return Lathe(profile);
  }
  return Box();
}

}  // namespace engine
