/*
 * Checks the geometry and colour helpers against values worked out by hand: a timed parabola, a
 * ring of points and hex colour text.
 */
#include "game/framework/render_helper.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

namespace {

using BV::RenderHelper;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(RenderHelperTest, ParabolaIsZeroAtBothEndsAndFullHeightHalfWay) {
  const glm::vec3 start(1, 0, 1), end(1, 0, 11);
  // The result is an offset from `start`, not a world position: at the end it is (0, 0, 10) and
  // not (1, 0, 11).
  ExpectNear(RenderHelper::GetProPosition(start, end, 3, 2, 0), {0, 0, 0});
  ExpectNear(RenderHelper::GetProPosition(start, end, 3, 2, 1), {0, 3, 5});
  ExpectNear(RenderHelper::GetProPosition(start, end, 3, 2, 2), {0, 0, 10});
  // A quarter of the way in time, the height is 4 * 4 * 0.25 * 0.75 = 3 and the distance 10 * 0.25
  // = 2.5.
  ExpectNear(RenderHelper::GetProPosition(start, end, 4, 2, 0.5f), {0, 3, 2.5f});
  // No distance to cover: no flight, rather than a point at NaN.
  ExpectNear(RenderHelper::GetProPosition(start, start, 3, 2, 1), {0, 0, 0});
}

TEST(RenderHelperTest, CirclePointsFormAClosedRing) {
  const auto points = RenderHelper::GetCirclePointsAroundPos({1, 2, 3}, 2, glm::half_pi<float>());
  ASSERT_EQ(points.size(), 5u);
  ExpectNear(points[0], {3, 2, 3});
  ExpectNear(points[1], {1, 2, 5});
  ExpectNear(points[2], {-1, 2, 3});
  ExpectNear(points[3], {1, 2, 1});
  // Compared exactly, without the tolerance used above, so the closing point has to repeat the
  // first one to the bit.
  EXPECT_EQ(points[4], points[0]);
  // A step of zero or less would never get round the circle, so it gives no points.
  EXPECT_TRUE(RenderHelper::GetCirclePointsAroundPos({0, 0, 0}, 1, 0).empty());
  EXPECT_TRUE(RenderHelper::GetCirclePointsAroundPos({0, 0, 0}, 1, -1).empty());
}

TEST(RenderHelperTest, HexColours) {
  struct Case {
    engine::Color color;
    const char* text;
  };
  // Channels are clamped and then cut, not rounded: 0.5 * 255 = 127.5 becomes 7f, and 2 becomes
  // ff. Alpha is left out.
  const Case cases[] = {{{1, 0, 0, 1}, "#ff0000"},
                        {{0, 0, 0, 0}, "#000000"},
                        {{0.5f, 0.25f, 1, 0.3f}, "#7f3fff"},
                        {{2, -1, 0.1f, 1}, "#ff0019"}};
  for (const Case& c : cases) EXPECT_EQ(RenderHelper::ToHexColor(c.color), c.text);
}

}  // namespace
