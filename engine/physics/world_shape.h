#pragma once
// World-space collision shapes and the exact tests between them. Two kinds cover every
// collider: capsules (a sphere is a capsule whose ends coincide, a character mover is an
// upright capsule) and oriented boxes. The tests work on signed distances, so one routine
// answers both "do they touch" (depth >= 0, touching included) and "how far to push one out".
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/physics/bounds.h"

namespace engine {

struct WorldShape {
  enum class Kind : unsigned char { Capsule, Box };

  Kind kind = Kind::Capsule;
  // Capsule: the core segment a..b and the radius around it.
  glm::vec3 a{0.0f};
  glm::vec3 b{0.0f};
  float radius = 0.0f;
  // Box: centre, orthonormal axes (columns) and half sizes along them.
  glm::vec3 center{0.0f};
  glm::mat3 axes{1.0f};
  glm::vec3 half{0.0f};

  // A sphere of `radius` around `center`.
  static WorldShape Sphere(const glm::vec3& center, float radius);
  // A capsule around the segment a..b.
  static WorldShape Capsule(const glm::vec3& a, const glm::vec3& b, float radius);
  // A box with the given orientation (axes as matrix columns) and half sizes.
  static WorldShape Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& half);

  // The world axis-aligned box around the shape. O(1).
  Bounds bounds() const;
  // Signed distance from `p` to the surface (negative inside). O(1).
  float Distance(const glm::vec3& p) const;
  // Outward unit direction of the surface nearest to `p`. O(1).
  glm::vec3 Normal(const glm::vec3& p) const;
  // The same shape moved by `delta`.
  WorldShape Moved(const glm::vec3& delta) const;
};

// True when both shapes are of one kind with the very same numbers (a shape set again where it
// was). O(1).
bool SameShape(const WorldShape& x, const WorldShape& y);

// How two shapes meet: `depth` > 0 when they overlap, 0 when they touch, negative (minus an
// estimate of the gap, never more than the true gap) when apart. `normal` points from the
// second shape towards the first: moving the first by normal * depth separates them.
struct ShapeContact {
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float depth = 0.0f;
  glm::vec3 point{0.0f};  // a point where the surfaces meet (approximate for boxes)
};

// The contact of `first` against `second`. O(1) (a short fixed search for capsules).
ShapeContact Contact(const WorldShape& first, const WorldShape& second);
// Contact without its shortcut for a capsule standing upright on a box: the segment search
// every time. It answers bit for bit as Contact does (what the checks of the shortcut hold
// it to). O(1), a fixed search.
ShapeContact SearchedContact(const WorldShape& first, const WorldShape& second);
// True when the shapes overlap or touch within `tolerance`. O(1).
bool Overlaps(const WorldShape& first, const WorldShape& second, float tolerance = 1e-5f);

struct RayHit {
  float distance = 0.0f;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
};
// The first point where the ray (unit `direction`) meets the surface within `maxDistance`;
// none when the origin lies inside the shape. O(steps), bounded.
std::optional<RayHit> CastRay(const WorldShape& shape, const glm::vec3& origin,
                              const glm::vec3& direction, float maxDistance);

}  // namespace engine
