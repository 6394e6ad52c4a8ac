#include "engine/physics/world_shape.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <random>
#include <string>

namespace engine {
namespace {

// Takes full sizes, as BoxCollider does, and halves them because WorldShape::Box wants half
// extents.
WorldShape AxisBox(const glm::vec3& center, const glm::vec3& size) {
  return WorldShape::Box(center, glm::mat3(1.0f), size * 0.5f);
}
// The columns of the rotation matrix are the box's own axes in world space. The turn is about y,
// so the height along y does not change.
WorldShape TurnedBox(const glm::vec3& center, const glm::vec3& size, float yawDegrees) {
  glm::mat3 axes = glm::mat3_cast(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
  return WorldShape::Box(center, axes, size * 0.5f);
}

// For two round shapes the depth is the sum of the radii less the distance: radii 1 and 1 at
// distance 1.5 give 0.5, and at distance 3 give -1. The normal is expected for a gap too.
struct ContactCase {
  const char* name;
  WorldShape first, second;
  float depth;       // expected overlap (negative: gap)
  glm::vec3 normal;  // expected push direction of the first shape
};

TEST(WorldShapeTest, ContactDepthAndNormal) {
  // Some depths worked out: a sphere centre at 1.8 inside a face at 2 has 0.2 to go plus its
  // radius of 0.5, so 0.7. The upright capsule's lower end at 0.4 less 0.5 reaches 0.1 below the
  // floor top. The crossed capsules are 0.8 apart with radii adding up to 1, so 0.2.
  const ContactCase cases[] = {
      {"spheres overlapping",
       WorldShape::Sphere({1.5f, 0, 0}, 1),
       WorldShape::Sphere({0, 0, 0}, 1),
       0.5f,
       {1, 0, 0}},
      {"spheres apart",
       WorldShape::Sphere({0, 3, 0}, 1),
       WorldShape::Sphere({0, 0, 0}, 1),
       -1.0f,
       {0, 1, 0}},
      {"sphere sunk into a box top",
       WorldShape::Sphere({0, 1.25f, 0}, 0.5f),
       AxisBox({0, 0, 0}, {4, 2, 4}),
       0.25f,
       {0, 1, 0}},
      {"sphere centre inside a box",
       WorldShape::Sphere({1.8f, 0, 0}, 0.5f),
       AxisBox({0, 0, 0}, {4, 4, 4}),
       0.7f,
       {1, 0, 0}},
      {"upright capsule standing in a floor",
       WorldShape::Capsule({3, 0.4f, 3}, {3, 1.5f, 3}, 0.5f),
       AxisBox({0, -0.5f, 0}, {20, 1, 20}),
       0.1f,
       {0, 1, 0}},
      {"lying capsule against a wall",
       WorldShape::Capsule({-3, 0, 0}, {-1.2f, 0, 0}, 0.5f),
       AxisBox({0, 0, 0}, {2, 2, 2}),
       0.3f,
       {-1, 0, 0}},
      {"crossed capsules",
       WorldShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.5f),
       WorldShape::Capsule({0, 0.8f, -1}, {0, 0.8f, 1}, 0.5f),
       0.2f,
       {0, -1, 0}},
      {"boxes touching",
       AxisBox({2, 0, 0}, {2, 2, 2}),
       AxisBox({0, 0, 0}, {2, 2, 2}),
       0.0f,
       {1, 0, 0}},
      {"boxes stacked and overlapping",
       AxisBox({0, 1.9f, 0}, {1, 2, 1}),
       AxisBox({0, 0, 0}, {4, 2, 4}),
       0.1f,
       {0, 1, 0}},
      // A box turned 45 degrees reaches sqrt(2) along x: its corner pokes 0.414 past x = 1.
      {"turned box corner into a face",
       TurnedBox({2, 0, 0}, {2, 2, 2}, 45),
       AxisBox({0, 0, 0}, {2, 2, 2}),
       0.41421f,
       {1, 0, 0}},
      {"turned box clear of a face",
       TurnedBox({2.5f, 0, 0}, {2, 2, 2}, 45),
       AxisBox({0, 0, 0}, {2, 2, 2}),
       -0.08579f,
       {1, 0, 0}},
  };
  for (const auto& c : cases) {
    ShapeContact got = Contact(c.first, c.second);
    EXPECT_NEAR(got.depth, c.depth, 1e-3f) << c.name;
    EXPECT_NEAR(got.normal.x, c.normal.x, 1e-3f) << c.name;
    EXPECT_NEAR(got.normal.y, c.normal.y, 1e-3f) << c.name;
    EXPECT_NEAR(got.normal.z, c.normal.z, 1e-3f) << c.name;
    // The same pair the other way round pushes the other way.
    ShapeContact back = Contact(c.second, c.first);
    EXPECT_NEAR(back.depth, c.depth, 1e-3f) << c.name << " (swapped)";
    // For touching or separate pairs the swapped order is checked by depth alone.
    if (c.depth > 0) {
      EXPECT_NEAR(back.normal.x, -c.normal.x, 1e-3f) << c.name << " (swapped)";
    }
  }
}

TEST(WorldShapeTest, BoundsOfTurnedAndCapsuleShapes) {
  // Turned by 45 degrees, a corner points along x, so the extent grows from 1 to sqrt(2).
  Bounds turned = TurnedBox({0, 0, 0}, {2, 2, 2}, 45).bounds();
  EXPECT_NEAR(turned.extents().x, 1.41421f, 1e-4f);
  EXPECT_NEAR(turned.extents().y, 1.0f, 1e-5f);
  // The ends lie at y = 0 and y = 2, and the radius is added on every side, so y runs from -0.5 to
  // 2.5.
  Bounds capsule = WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f).bounds();
  EXPECT_EQ(capsule.min(), glm::vec3(-0.5f, -0.5f, -0.5f));
  EXPECT_EQ(capsule.max(), glm::vec3(0.5f, 2.5f, 0.5f));
}

TEST(WorldShapeTest, RaysHitSurfacesAndMissFromInside) {
  auto hit = CastRay(WorldShape::Sphere({5, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
  // The surface is 4 away, so a reach of 3.5 ends before it.
  EXPECT_FALSE(CastRay(WorldShape::Sphere({5, 0, 0}, 1), {0, 0, 0}, {1, 0, 0}, 3.5f));
  EXPECT_FALSE(CastRay(WorldShape::Sphere({5, 0, 0}, 1), {0, 0, 0}, {0, 1, 0}, 100));
  // The ray starts at the box centre. The face it would leave through does not count as a hit.
  EXPECT_FALSE(CastRay(AxisBox({0, 0, 0}, {2, 2, 2}), {0, 0, 0}, {1, 0, 0}, 100));
  // The turned box shows an edge to the ray, sqrt(2) in front of its centre. Two faces meet there,
  // so the distance is checked and the normal is not.
  auto box = CastRay(TurnedBox({0, 0, 5}, {2, 2, 2}, 45), {0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->distance, 5.0f - 1.41421f, 1e-3f);
}

// Overlaps settles many pairs early (a capsule end already within reach, a box axis that
// separates, the face axes of boxes turned about the vertical): over shapes of every kind, turned
// and placed at and around touching, it must answer exactly as the full contact does.
TEST(WorldShapeTest, OverlapsAnswersAsTheFullContactDoes) {
  std::mt19937 random(7);
  auto uniform = [&](float lo, float hi) {
    return lo + (hi - lo) * float(random() % 100000) / 100000.0f;
  };
  auto point = [&](float range) {
    return glm::vec3(uniform(-range, range), uniform(-range, range), uniform(-range, range));
  };
  auto shape = [&](int kind) {
    const glm::vec3 at = point(2.0f);
    if (kind == 0) return WorldShape::Sphere(at, uniform(0.05f, 1.5f));
    if (kind == 1) return WorldShape::Capsule(at, at + point(1.5f), uniform(0.05f, 1.0f));
    // Kind 4 turns about the vertical only, as the factory's machines and goods mostly are.
    const glm::vec3 axis = kind == 4 ? glm::vec3(0.0f, 1.0f, 0.0f)
                                     : glm::normalize(point(1.0f) + glm::vec3(0.0f, 0.01f, 0.0f));
    const glm::mat3 turn =
        kind == 2 ? glm::mat3(1.0f) : glm::mat3_cast(glm::angleAxis(uniform(-3.0f, 3.0f), axis));
    return WorldShape::Box(
        at, turn, glm::vec3(uniform(0.05f, 1.5f), uniform(0.05f, 1.5f), uniform(0.05f, 1.5f)));
  };
  int checked = 0, touching = 0;
  for (int i = 0; i < 3000; ++i) {
    const WorldShape second = shape(i % 5);
    WorldShape first = shape((i / 5) % 5);
    // Slide the first shape until it just touches, then a little either way.
    const ShapeContact c = Contact(first, second);
    const float shifts[] = {0.0f, -2e-5f, -5e-6f, 5e-6f, 2e-5f, 0.3f};
    for (float shift : shifts) {
      const WorldShape moved = first.Moved(c.normal * (-c.depth + shift));
      for (float tolerance : {1e-5f, 0.05f}) {
        const bool full = Contact(moved, second).depth >= -tolerance;
        const std::string where = "case " + std::to_string(i) + " shift " + std::to_string(shift);
        EXPECT_EQ(Overlaps(moved, second, tolerance), full) << where;
        EXPECT_EQ(Overlaps(second, moved, tolerance), Contact(second, moved).depth >= -tolerance)
            << where << " (swapped)";
        ++checked;
        touching += full;
      }
    }
  }
  // Both answers must be well represented, or the table tests nothing.
  EXPECT_GT(touching, checked / 5);
  EXPECT_LT(touching, checked * 4 / 5);
}

// A capsule standing upright over an unturned box's top face (the player on the floor) skips
// the segment search: the contact must come out bit for bit as the search's, over heights
// from sunk in to well above, outlines inside and out, cores of every length, and the
// near misses of the shortcut (tilted by a hair, a turned box, the core end on the face).
TEST(WorldShapeTest, StandingCapsuleContactIsTheSearchedOneBitForBit) {
  std::mt19937 random(11);
  auto uniform = [&](float lo, float hi) {
    return lo + (hi - lo) * float(random() % 100000) / 100000.0f;
  };
  int standing = 0;
  for (int i = 0; i < 4000; ++i) {
    const glm::vec3 size(uniform(0.2f, 40.0f), uniform(0.01f, 2.0f), uniform(0.2f, 40.0f));
    const glm::vec3 centre(uniform(-30.0f, 30.0f), uniform(-2.0f, 2.0f), uniform(-30.0f, 30.0f));
    const float top = centre.y + size.y * 0.5f;
    const float radius = uniform(0.05f, 1.0f);
    // Mostly over the top face; one in five beside it too.
    const float reach = i % 5 == 0 ? 1.5f : 0.45f;
    glm::vec3 a(centre.x + size.x * uniform(-reach, reach), 0.0f,
                centre.z + size.z * uniform(-reach, reach));
    a.y = i % 7 == 0 ? top : top + uniform(-0.5f, 1.5f) * radius;
    glm::vec3 b = a + glm::vec3(0.0f, i % 6 == 0 ? 0.0f : uniform(0.0f, 2.0f), 0.0f);
    if (i % 11 == 0) b.x += 1e-4f;  // not quite upright
    const WorldShape capsule = WorldShape::Capsule(a, b, radius);
    const WorldShape box = i % 13 == 0 ? TurnedBox(centre, size, 0.5f) : AxisBox(centre, size);
    const std::string where = "case " + std::to_string(i);
    for (bool swapped : {false, true}) {
      const ShapeContact got = swapped ? Contact(box, capsule) : Contact(capsule, box);
      const ShapeContact searched =
          swapped ? SearchedContact(box, capsule) : SearchedContact(capsule, box);
      EXPECT_EQ(got.depth, searched.depth) << where;
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(got.normal[k], searched.normal[k]) << where << " normal " << k;
        EXPECT_EQ(got.point[k], searched.point[k]) << where << " point " << k;
      }
    }
    standing += a.y > top && i % 11 != 0 && i % 13 != 0;
  }
  // Most cases must be ones the shortcut takes, or the comparison tests little.
  EXPECT_GT(standing, 2000);
}

}  // namespace
}  // namespace engine
