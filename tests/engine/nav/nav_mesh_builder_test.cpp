/*
 * Builds navigation meshes from plain boxes and checks them by asking for paths, lengths and
 * nearest points. Tests that walk a mesh get it from BuildOrNull, which turns a failed build into
 * null, so they assert on the pointer first; tests of the build result itself call Build directly.
 * The expected numbers follow from the shared level: the box reaches 2 units from the middle, and
 * the agent radius widens that to about 2.5. Changing those boxes or the default agent settings
 * shifts these numbers.
 */
#include "engine/nav/build/nav_mesh_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/nav/nav_test_level.h"

namespace engine {
namespace {

using navtest::CentreBox;
using navtest::Floor20;
using navtest::FloorWithBox;
using navtest::InFootprint;

TEST(NavMeshBuilder, FloorWithBoxBuilds) {
  const NavMeshBuild result = NavMeshBuilder::Build(FloorWithBox());
  ASSERT_TRUE(result) << result.error();
  EXPECT_TRUE(result.error().empty());
  EXPECT_GT((*result)->PolygonCount(), 1);
}

TEST(NavMeshBuilder, PathGoesRoundTheObstacle) {
  const auto mesh = navtest::BuildOrNull(FloorWithBox());
  ASSERT_TRUE(mesh);
  const glm::vec3 from(-6.0f, 0.0f, 0.0f);
  const glm::vec3 to(6.0f, 0.0f, 0.0f);
  const std::vector<glm::vec3> path = mesh->FindPath(from, to);
  ASSERT_GE(path.size(), 3u) << "a straight two-point path would cross the box";
  EXPECT_NEAR(path.front().x, from.x, 0.1f);
  EXPECT_NEAR(path.back().x, to.x, 0.1f);
  // Walk every segment in small steps: no point may enter the box, nor the agent radius
  // around it (less a voxel of slack).
  const float radius = FloorWithBox().settings.agent.radius;
  // Starts at 1 because a segment joins a point to the one before it. The 51 samples include both
  // ends, so the corners are tested too.
  for (std::size_t i = 1; i < path.size(); ++i) {
    for (int step = 0; step <= 50; ++step) {
      const glm::vec3 p = path[i - 1] + (path[i] - path[i - 1]) * (static_cast<float>(step) / 50);
      EXPECT_FALSE(InFootprint(p, CentreBox(), radius - 0.15f))
          << "segment " << i << " enters the obstacle at " << p.x << "," << p.z;
    }
  }
  const std::optional<float> length = mesh->PathLength(from, to);
  ASSERT_TRUE(length);
  // With a radius of 0.5 the shortest way bends at (-2.5, 2.5) and (2.5, 2.5): 4.3 + 5 + 4.3,
  // about 13.6.
  EXPECT_GT(*length, 12.5f);  // longer than the blocked straight line
  EXPECT_LT(*length, 18.0f);  // but not a detour along the floor's edge
}

TEST(NavMeshBuilder, WithoutObstacleThePathIsStraight) {
  NavMeshBuildInput input;
  input.floors = {Floor20()};
  const auto mesh = navtest::BuildOrNull(input);
  ASSERT_TRUE(mesh);
  const std::vector<glm::vec3> path = mesh->FindPath({-6, 0, 0}, {6, 0, 0});
  EXPECT_EQ(path.size(), 2u);
  // A missing path counts as length 0 and fails the check instead of reading an empty optional.
  EXPECT_NEAR(mesh->PathLength({-6, 0, 0}, {6, 0, 0}).value_or(0.0f), 12.0f, 0.05f);
}

TEST(NavMeshBuilder, WallAcrossTheFloorLeavesNoPath) {
  NavMeshBuildInput input;
  input.floors = {Floor20()};
  // Runs one unit past the floor's edges at z = -10 and 10, so there is no way round its ends.
  input.obstacles = {{{-0.5f, 0.0f, -11.0f}, {0.5f, 3.0f, 11.0f}}};
  const auto mesh = navtest::BuildOrNull(input);
  ASSERT_TRUE(mesh);
  EXPECT_TRUE(mesh->FindPath({-6, 0, 0}, {6, 0, 0}).empty());
  EXPECT_FALSE(mesh->PathLength({-6, 0, 0}, {6, 0, 0}));
  // Both points lie on the same side of the wall, which shows that the mesh exists and only the
  // crossing fails.
  EXPECT_FALSE(mesh->FindPath({-6, 0, 0}, {-6, 0, 5}).empty());
}

TEST(NavMeshBuilder, ObstacleOverheadDoesNotBlock) {
  // A beam above the agent's head leaves the floor under it walkable.
  NavMeshBuildInput input;
  input.floors = {Floor20()};
  input.obstacles = {{{-0.5f, 3.0f, -11.0f}, {0.5f, 4.0f, 11.0f}}};
  const auto mesh = navtest::BuildOrNull(input);
  ASSERT_TRUE(mesh);
  EXPECT_NEAR(mesh->PathLength({-6, 0, 0}, {6, 0, 0}).value_or(0.0f), 12.0f, 0.05f);
}

TEST(NavMeshBuilder, TwoFloorsJoinedEdgeToEdgeAreOneArea) {
  NavMeshBuildInput input;
  // The boxes share the plane x = 0 and the same top, so this path has to cross the seam.
  input.floors = {{{-10, -0.5f, -3}, {0, 0, 3}}, {{0, -0.5f, -3}, {10, 0, 3}}};
  const auto mesh = navtest::BuildOrNull(input);
  ASSERT_TRUE(mesh);
  EXPECT_FALSE(mesh->FindPath({-8, 0, 0}, {8, 0, 0}).empty());
}

TEST(NavMeshBuilder, SamplePositionSnapsToTheMesh) {
  const auto mesh = navtest::BuildOrNull(FloorWithBox());
  ASSERT_TRUE(mesh);
  // Above the floor: straight down.
  const auto above = mesh->SamplePosition({3, 1, 5}, 2.0f);
  ASSERT_TRUE(above);
  EXPECT_NEAR(above->x, 3.0f, 0.05f);
  EXPECT_NEAR(above->y, 0.0f, 0.01f);
  EXPECT_NEAR(above->z, 5.0f, 0.05f);
  // Beside the box: pushed out to the radius-widened edge, x ~ 2.5.
  const auto beside = mesh->SamplePosition({2.2f, 0, 0}, 1.0f);
  ASSERT_TRUE(beside);
  EXPECT_NEAR(beside->x, 2.5f, 0.15f);
  // Too far away for the search distance.
  EXPECT_FALSE(mesh->SamplePosition({30, 0, 30}, 2.0f));
  // The point lies on the floor, yet a search distance of zero finds nothing.
  EXPECT_FALSE(mesh->SamplePosition({3, 0, 5}, 0.0f));
}

TEST(NavMeshBuilder, MeshLiesOnTheFloorTop) {
  for (const float top : {0.0f, 0.37f, -1.25f, 2.0f}) {
    NavMeshBuildInput input;
    input.floors = {{{-5, top - 0.3f, -5}, {5, top, 5}}};
    const auto mesh = navtest::BuildOrNull(input);
    ASSERT_TRUE(mesh) << top;
    const auto hit = mesh->SamplePosition({1, top + 0.5f, 1}, 1.0f);
    ASSERT_TRUE(hit) << top;
    EXPECT_NEAR(hit->y, top, 0.01f) << top;
  }
}

// One rejected input: name labels a failure, and errorPart is text that must occur somewhere in
// the build's error.
struct BadInputCase {
  const char* name;
  NavMeshBuildInput input;
  const char* errorPart;
};

TEST(NavMeshBuilder, BadInputIsAnErrorNotAMesh) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<BadInputCase> cases;
  cases.push_back({"no floors", {}, "no walkable floor"});
  NavMeshBuildInput inverted;
  inverted.floors = {{{1, 0, 1}, {-1, 1, -1}}};
  cases.push_back({"inverted floor", inverted, "floor box 0"});
  NavMeshBuildInput nanObstacle = FloorWithBox();
  // FloorWithBox already holds obstacle 0, so the appended box is reported as number 1.
  nanObstacle.obstacles.push_back({{nan, 0, 0}, {1, 1, 1}});
  cases.push_back({"NaN obstacle", nanObstacle, "obstacle box 1"});
  NavMeshBuildInput zeroCell = FloorWithBox();
  zeroCell.settings.cellSize = 0.0f;
  cases.push_back({"zero cell size", zeroCell, "cell size"});
  NavMeshBuildInput flatAgent = FloorWithBox();
  flatAgent.settings.agent.height = 0.0f;
  cases.push_back({"zero agent height", flatAgent, "agent"});
  NavMeshBuildInput covered;
  covered.floors = {Floor20()};
  // A valid box that swallows the whole floor: the input passes the box checks and fails because
  // no surface is left.
  covered.obstacles = {{{-11, -1, -11}, {11, 2, 11}}};
  cases.push_back({"all covered", covered, "nothing is walkable"});
  NavMeshBuildInput tiny;
  // The floor is 0.6 wide, and a radius of about 0.5 is taken off either side, which leaves
  // nothing.
  tiny.floors = {{{0, -0.5f, 0}, {0.6f, 0, 0.6f}}};
  cases.push_back({"floor narrower than the agent", tiny, "nothing is walkable"});

  for (const BadInputCase& c : cases) {
    const NavMeshBuild result = NavMeshBuilder::Build(c.input);
    EXPECT_FALSE(result) << c.name;
    EXPECT_NE(result.error().find(c.errorPart), std::string::npos)
        << c.name << ": got \"" << result.error() << "\"";
  }
}

}  // namespace
}  // namespace engine
