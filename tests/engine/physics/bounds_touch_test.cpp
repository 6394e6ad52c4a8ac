// Bounds that the physics world reports as touching also intersect: a trigger's "enter" and a
// bounds test in the same frame must agree, even a float step apart.
#include <gtest/gtest.h>

#include "engine/physics/bounds.h"

TEST(BoundsTouchTest, BoundsAFloatStepApartStillIntersect) {
  engine::Bounds area({-5.4f, 0.5f, 0.0f}, {2.4f, 1.0f, 2.4f});          // x -6.6 .. -4.2
  engine::Bounds carrier({-3.7499995f, 0.5f, 0.0f}, {0.9f, 1.0f, 0.9f});  // x -4.1999995 ..
  EXPECT_TRUE(area.Intersects(carrier));
  EXPECT_TRUE(carrier.Intersects(area));
  engine::Bounds apart({-3.7f, 0.5f, 0.0f}, {0.9f, 1.0f, 0.9f});          // a visible gap
  EXPECT_FALSE(area.Intersects(apart));
}
