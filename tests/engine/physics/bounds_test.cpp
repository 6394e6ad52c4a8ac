/*
 * Checks the axis-aligned box used by the physics code: overlap, containment, growth and derived
 * values. Boxes are built from a centre and a full size, so size 2 reaches 1 unit to each side.
 * The rule behind the expected results is that faces belong to the box, so contact without overlap
 * counts.
 */
#include "engine/physics/bounds.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// One row of the table; name is printed on failure to tell which row broke.
struct IntersectCase {
  const char* name;
  Bounds a, b;
  bool expected;
};

TEST(BoundsTest, IntersectsIsInclusiveOnEveryAxis) {
  const Bounds unit({0, 0, 0}, {2, 2, 2});  // spans -1..1
  // A box of size 2 centred at 2 spans 1..3 and shares the plane x = 1 with unit. Centred at 2.001
  // it starts at 1.001, and that gap of 0.001 must already separate them. One separated axis is
  // enough for false.
  const IntersectCase cases[] = {
      {"touching the +x face", unit, Bounds({2, 0, 0}, {2, 2, 2}), true},
      {"touching the -x face", unit, Bounds({-2, 0, 0}, {2, 2, 2}), true},
      {"touching the +y face", unit, Bounds({0, 2, 0}, {2, 2, 2}), true},
      {"touching the -z face", unit, Bounds({0, 0, -2}, {2, 2, 2}), true},
      {"touching at one corner", unit, Bounds({2, 2, 2}, {2, 2, 2}), true},
      {"a flat box lying on the top face", unit, Bounds({0, 1, 0}, {1, 0, 1}), true},
      {"overlapping", unit, Bounds({1.5f, 0.5f, 0}, {2, 2, 2}), true},
      {"one inside the other", unit, Bounds({0, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
      {"a hair apart on x", unit, Bounds({2.001f, 0, 0}, {2, 2, 2}), false},
      {"a hair apart on y", unit, Bounds({0, -2.001f, 0}, {2, 2, 2}), false},
      {"a hair apart on z", unit, Bounds({0, 0, 2.001f}, {2, 2, 2}), false},
      {"overlapping on x and y only", unit, Bounds({0.5f, 0.5f, 5}, {2, 2, 2}), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.Intersects(c.b), c.expected) << c.name;
    // Overlap is symmetric, so each row is also tried the other way round.
    EXPECT_EQ(c.b.Intersects(c.a), c.expected) << c.name << " (swapped)";
  }
}

TEST(BoundsTest, ContainsCountsTheFaces) {
  Bounds b({1, 2, 3}, {2, 4, 6});  // 0..2, 0..4, 0..6
  EXPECT_TRUE(b.Contains({1, 2, 3}));
  EXPECT_TRUE(b.Contains({0, 0, 0}));
  EXPECT_TRUE(b.Contains({2, 4, 6}));
  EXPECT_FALSE(b.Contains({2.01f, 2, 3}));
  EXPECT_FALSE(b.Contains({1, -0.01f, 3}));
}

TEST(BoundsTest, DerivedValuesAndEncapsulate) {
  Bounds b = Bounds::FromMinMax({3, -1, 2}, {1, 1, -2});  // corners given out of order
  EXPECT_EQ(b.min(), glm::vec3(1, -1, -2));
  EXPECT_EQ(b.max(), glm::vec3(3, 1, 2));
  EXPECT_EQ(b.center(), glm::vec3(2, 0, 0));
  EXPECT_EQ(b.size(), glm::vec3(2, 2, 4));
  EXPECT_EQ(b.extents(), glm::vec3(1, 1, 2));

  // Only the upper x bound moves, from 3 to 5.
  b.Encapsulate(glm::vec3(5, 0, 0));
  EXPECT_EQ(b.min(), glm::vec3(1, -1, -2));
  EXPECT_EQ(b.max(), glm::vec3(5, 1, 2));
  // The added box spans -1..1, 9..11 and -1..1, so it lowers min x to -1 and raises max y to 11;
  // its z range already fits.
  b.Encapsulate(Bounds({0, 10, 0}, {2, 2, 2}));
  EXPECT_EQ(b.min(), glm::vec3(-1, -1, -2));
  EXPECT_EQ(b.max(), glm::vec3(5, 11, 2));
  // A point already inside changes nothing.
  b.Encapsulate(glm::vec3(0, 0, 0));
  EXPECT_EQ(b.max(), glm::vec3(5, 11, 2));

  // A negative size is taken by magnitude, which keeps min below max.
  Bounds negative({0, 0, 0}, {-2, 4, -6});
  EXPECT_EQ(negative.size(), glm::vec3(2, 4, 6));
  // Each coordinate is clamped to the box: x goes from 100 to 5, while y and z are already inside.
  EXPECT_EQ(b.ClosestPoint({100, 0, 0}), glm::vec3(5, 0, 0));
}

}  // namespace
}  // namespace engine
