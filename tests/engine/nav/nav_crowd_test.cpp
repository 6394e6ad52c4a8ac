/*
 * Drives crowd agents over small navigation meshes and checks how they plan, walk, stop and fail.
 * The usual path is to build a mesh, create a crowd on it, add an agent, give it a destination and
 * then call Update repeatedly. Setting a destination only queues the path request; planning and
 * movement happen inside Update, within an iteration budget per frame. Queries such as position,
 * velocity and arrival are read between updates. Most tests share the fixture's floor with a box
 * in the middle, while the long path test builds its own level.
 */
#include "engine/nav/nav_crowd.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/nav/nav_test_level.h"

namespace engine {
namespace {

using navtest::CentreBox;
using navtest::InFootprint;

// One step of a 60 Hz simulation, so loop limits such as 20 * 60 read as seconds times frames.
constexpr float kDt = 1.0f / 60.0f;

class NavCrowdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mesh_ = navtest::BuildOrNull(navtest::FloorWithBox());
    ASSERT_TRUE(mesh_);
    NavCrowdSettings settings;
    // FullCrowdRefusesAndRemovalFreesTheSlot depends on this exact limit. The iteration budget
    // below is large enough for a path round the box to be planned in a single Update.
    settings.maxAgents = 8;
    settings.pathfindingIterationsPerFrame = 500;
    Result<std::unique_ptr<NavCrowd>> result = NavCrowd::Create(mesh_, settings);
    ASSERT_TRUE(result) << result.error();
    crowd_ = std::move(result).value();
  }

  // Steps until the agent arrives or maxSeconds pass; returns the frames taken (-1: never).
  int RunUntilArrived(NavAgentId id, float maxSeconds) {
    // Counting from 1 lets callers test for a result above 0. The step comes before the check, so
    // even an agent already at its goal is updated once; 15 seconds allow about 900 steps.
    for (int frame = 1; frame <= static_cast<int>(maxSeconds / kDt); ++frame) {
      crowd_->Update(kDt);
      if (crowd_->HasArrived(id)) return frame;
    }
    return -1;
  }

  // Declared before crowd_, so the crowd is destroyed first and the mesh outlives it.
  std::shared_ptr<const NavMeshData> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
};

// Leaves out height, because the mesh surface need not lie at exactly the floor's y.
float Horizontal(const glm::vec3& v) {
  return glm::length(glm::vec3(v.x, 0.0f, v.z));
}

TEST_F(NavCrowdTest, AgentWalksRoundTheBoxAndStopsWithinItsStoppingDistance) {
  const float radius = navtest::FloorWithBox().settings.agent.radius;
  for (const float stopping : {0.0f, 0.5f, 2.0f}) {
    SCOPED_TRACE(stopping);
    NavAgentParams params;
    params.stoppingDistance = stopping;
    const NavAgentId id = crowd_->AddAgent({-6, 0, 0}, params);
    ASSERT_NE(id, kInvalidNavAgent);
    ASSERT_TRUE(crowd_->SetDestination(id, {6, 0, 0}));
    EXPECT_TRUE(crowd_->PathPending(id));

    float topSpeed = 0.0f;
    bool arrived = false;
    for (int frame = 0; frame < 20 * 60 && !arrived; ++frame) {
      crowd_->Update(kDt);
      const glm::vec3 p = crowd_->Position(id);
      // Checked on every frame, since a cut corner would not show in the final position. The
      // margin is the agent radius less 0.15 of slack.
      ASSERT_FALSE(InFootprint(p, CentreBox(), radius - 0.15f)) << p.x << "," << p.z;
      topSpeed = std::max(topSpeed, Horizontal(crowd_->Velocity(id)));
      arrived = crowd_->HasArrived(id);
    }
    ASSERT_TRUE(arrived);
    const float left = glm::distance(crowd_->Position(id), crowd_->Destination(id));
    // The arrival tolerance takes over when the stopping distance is smaller than it, as with 0.
    // For 2.0 the remaining distance must lie between 1.7 and 2.05.
    EXPECT_LE(left, std::max(stopping, NavCrowd::kArrivalTolerance) + 0.05f);
    if (stopping > 1.0f) {
      EXPECT_GT(left, stopping - 0.3f) << "stopped short on purpose";
    }
    EXPECT_LE(topSpeed, params.speed + 0.01f);
    // Without a lower bound, an agent that merely crept along would satisfy the speed limit above.
    EXPECT_GT(topSpeed, params.speed * 0.8f);
    EXPECT_FALSE(crowd_->HasPath(id));

    // Stopped means stopped: zero velocity and no drift over the next second.
    EXPECT_EQ(crowd_->Velocity(id), glm::vec3(0.0f));
    const glm::vec3 rest = crowd_->Position(id);
    for (int frame = 0; frame < 60; ++frame) crowd_->Update(kDt);
    EXPECT_EQ(crowd_->Velocity(id), glm::vec3(0.0f));
    EXPECT_LT(glm::distance(crowd_->Position(id), rest), 0.01f);
    // The crowd is shared by all three rounds; an agent left at the goal would get in the way of
    // the next one.
    crowd_->RemoveAgent(id);
  }
}

TEST_F(NavCrowdTest, RemainingDistanceFollowsThePathNotTheStraightLine) {
  const NavAgentId id = crowd_->AddAgent({-6, 0, 0}, {});
  ASSERT_TRUE(crowd_->SetDestination(id, {6, 0, 0}));
  crowd_->Update(kDt);
  ASSERT_TRUE(crowd_->HasPath(id));
  const float pathLength = mesh_->PathLength({-6, 0, 0}, {6, 0, 0}).value();
  // The straight line from x -6 to x 6 is 12, so a value above 12.2 can only come from the detour
  // round the box.
  EXPECT_GT(crowd_->RemainingDistance(id), 12.2f);
  EXPECT_NEAR(crowd_->RemainingDistance(id), pathLength, 0.3f);
  for (int frame = 0; frame < 60; ++frame) crowd_->Update(kDt);
  EXPECT_LT(crowd_->RemainingDistance(id), pathLength - 2.0f);
}

struct SnapCase {
  const char* name;
  glm::vec3 target;
  glm::vec3 expected;  // where the snapped destination lies (x/z)
};

TEST_F(NavCrowdTest, DestinationOffTheMeshSnapsToTheNearestPoint) {
  // Inside the box, x 1.9 moves out to the nearer side at 2.5 and not to the far one. Past the
  // edge, x 14 falls back to 9.5 with z unchanged, and a point above the floor drops straight
  // down.
  const SnapCase cases[] = {
      {"inside the box", {1.9f, 1.0f, 0.0f}, {2.5f, 0.0f, 0.0f}},
      {"past the floor edge", {14.0f, 0.0f, 3.0f}, {9.5f, 0.0f, 3.0f}},
      {"high above the floor", {-4.0f, 3.0f, -4.0f}, {-4.0f, 0.0f, -4.0f}},
  };
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(c.name);
    NavAgentParams params;
    // Kept below the 0.2 allowed at the end, so that stopping early cannot fail the position
    // check.
    params.stoppingDistance = 0.1f;
    const NavAgentId id = crowd_->AddAgent({-6, 0, -6}, params);
    ASSERT_TRUE(crowd_->SetDestination(id, c.target));
    const glm::vec3 snapped = crowd_->Destination(id);
    EXPECT_NEAR(snapped.x, c.expected.x, 0.2f);
    EXPECT_NEAR(snapped.z, c.expected.z, 0.2f);
    EXPECT_LT(snapped.y, 0.2f);
    ASSERT_GT(RunUntilArrived(id, 15.0f), 0);
    EXPECT_LT(Horizontal(crowd_->Position(id) - snapped), 0.2f);
    crowd_->RemoveAgent(id);
  }
}

TEST_F(NavCrowdTest, DestinationBeyondTheSearchBoxIsRefused) {
  const NavAgentId id = crowd_->AddAgent({-6, 0, 0}, {});
  ASSERT_TRUE(crowd_->SetDestination(id, {4, 0, 4}));
  // A target 4.5 beyond the mesh edge still snaps in the test above; this one is about 90 away on
  // both axes.
  EXPECT_FALSE(crowd_->SetDestination(id, {100, 0, 100}));
  // The refused call changed nothing: the earlier destination still holds.
  EXPECT_NEAR(crowd_->Destination(id).x, 4.0f, 0.05f);
  EXPECT_GT(RunUntilArrived(id, 10.0f), 0);
}

TEST_F(NavCrowdTest, AgentOffTheMeshGetsNoId) {
  // In turn: inside the box, far outside the floor, and 6 below it. The first is about 2.5 from
  // walkable ground along x, so placing an agent tolerates much less distance than choosing a
  // destination does.
  for (const glm::vec3 where : {glm::vec3(0, 0, 0), glm::vec3(40, 0, 40), glm::vec3(-6, -6, 0)}) {
    EXPECT_EQ(crowd_->AddAgent(where, {}), kInvalidNavAgent) << where.x << "," << where.y;
  }
  EXPECT_EQ(crowd_->AgentCount(), 0);
  // Calls with the invalid id are harmless no-ops.
  EXPECT_FALSE(crowd_->SetDestination(kInvalidNavAgent, {1, 0, 1}));
  EXPECT_FALSE(crowd_->IsValid(kInvalidNavAgent));
  EXPECT_EQ(crowd_->Velocity(kInvalidNavAgent), glm::vec3(0.0f));
  crowd_->RemoveAgent(kInvalidNavAgent);
  crowd_->Update(kDt);
  // Just off the edge is within the placement tolerance and lands on the mesh.
  const NavAgentId id = crowd_->AddAgent({9.9f, 0, 0}, {});
  ASSERT_NE(id, kInvalidNavAgent);
  EXPECT_LE(crowd_->Position(id).x, 9.55f);
}

TEST_F(NavCrowdTest, FullCrowdRefusesAndRemovalFreesTheSlot) {
  std::vector<NavAgentId> ids;
  // Agents stand 2 apart from x -8 to 6 and fill all eight slots, so the ninth is refused even
  // though its place is free.
  for (int i = 0; i < 8; ++i) ids.push_back(crowd_->AddAgent({-8.0f + 2.0f * i, 0, -8}, {}));
  for (NavAgentId id : ids) EXPECT_NE(id, kInvalidNavAgent);
  EXPECT_EQ(crowd_->AddAgent({0, 0, 8}, {}), kInvalidNavAgent);
  crowd_->RemoveAgent(ids[3]);
  EXPECT_FALSE(crowd_->IsValid(ids[3]));
  EXPECT_EQ(crowd_->AgentCount(), 7);
  EXPECT_NE(crowd_->AddAgent({0, 0, 8}, {}), kInvalidNavAgent);
}

TEST_F(NavCrowdTest, GlobalSettingsReachTheCrowd) {
  crowd_->SetAvoidancePredictionTime(0.01f);
  EXPECT_FLOAT_EQ(crowd_->AvoidancePredictionTime(), 0.01f);
  crowd_->SetAvoidancePredictionTime(0.0f);  // would divide by zero inside the avoidance
  EXPECT_FLOAT_EQ(crowd_->AvoidancePredictionTime(), NavCrowd::kMinAvoidanceHorizon);

  // One iteration per frame: the long path round the box needs many frames to plan, and the
  // agent waits for it where it stands.
  crowd_->SetPathfindingIterationsPerFrame(1);
  EXPECT_EQ(crowd_->PathfindingIterationsPerFrame(), 1);
  const NavAgentId slow = crowd_->AddAgent({-6, 0, 0}, {});
  ASSERT_TRUE(crowd_->SetDestination(slow, {6, 0, 0}));
  crowd_->Update(kDt);
  EXPECT_TRUE(crowd_->PathPending(slow));
  int frames = 1;
  // The count starts at 1 for the Update already made, and the cap keeps a path that never
  // completes from hanging the test.
  while (crowd_->PathPending(slow) && frames < 600) {
    crowd_->Update(kDt);
    ++frames;
  }
  EXPECT_GT(frames, 2);
  EXPECT_TRUE(crowd_->HasPath(slow));

  // Plenty of iterations: planned within the first update.
  crowd_->SetPathfindingIterationsPerFrame(500);
  const NavAgentId fast = crowd_->AddAgent({-6, 0, 4}, {});
  ASSERT_TRUE(crowd_->SetDestination(fast, {6, 0, -4}));
  crowd_->Update(kDt);
  EXPECT_TRUE(crowd_->HasPath(fast));
  crowd_->SetPathfindingIterationsPerFrame(0);
  // Zero is raised to 1, since a budget of nothing would give the search no steps to run.
  EXPECT_EQ(crowd_->PathfindingIterationsPerFrame(), 1);
}

TEST_F(NavCrowdTest, HaltedAgentStandsStillAndResumes) {
  const NavAgentId id = crowd_->AddAgent({-6, 0, 0}, {});
  ASSERT_TRUE(crowd_->SetDestination(id, {6, 0, 0}));
  for (int frame = 0; frame < 30; ++frame) crowd_->Update(kDt);
  // Proves the agent is really moving first; otherwise the zero velocity after halting would show
  // nothing.
  ASSERT_GT(Horizontal(crowd_->Velocity(id)), 0.5f);
  crowd_->SetStopped(id, true);
  EXPECT_TRUE(crowd_->IsStopped(id));
  // Read before the next Update: halting clears the velocity at once.
  EXPECT_EQ(crowd_->Velocity(id), glm::vec3(0.0f));
  const glm::vec3 held = crowd_->Position(id);
  for (int frame = 0; frame < 60; ++frame) crowd_->Update(kDt);
  EXPECT_LT(glm::distance(crowd_->Position(id), held), 0.01f);
  EXPECT_EQ(crowd_->Velocity(id), glm::vec3(0.0f));
  EXPECT_TRUE(crowd_->HasPath(id)) << "halting keeps the path";
  crowd_->SetStopped(id, false);
  // Releasing the halt is enough to go on, with no second SetDestination.
  EXPECT_GT(RunUntilArrived(id, 15.0f), 0);
}

TEST_F(NavCrowdTest, WarpMovesAtOnceAndDropsThePath) {
  const NavAgentId id = crowd_->AddAgent({-6, 0, 0}, {});
  ASSERT_TRUE(crowd_->SetDestination(id, {6, 0, 0}));
  for (int frame = 0; frame < 20; ++frame) crowd_->Update(kDt);
  ASSERT_TRUE(crowd_->Warp(id, {5, 0, 7}));
  EXPECT_LT(Horizontal(crowd_->Position(id) - glm::vec3(5, 0, 7)), 0.01f);
  EXPECT_FALSE(crowd_->HasPath(id));
  EXPECT_EQ(crowd_->Velocity(id), glm::vec3(0.0f));
  EXPECT_EQ(crowd_->RemainingDistance(id), 0.0f);
  // One more step shows that no leftover path or velocity pulls the agent away from its new place.
  crowd_->Update(kDt);
  EXPECT_LT(Horizontal(crowd_->Position(id) - glm::vec3(5, 0, 7)), 0.01f);
  EXPECT_FALSE(crowd_->Warp(id, {40, 0, 40}));
  // From the new place it can walk on.
  ASSERT_TRUE(crowd_->SetDestination(id, {5, 0, -7}));
  EXPECT_GT(RunUntilArrived(id, 10.0f), 0);
}

// At 90 degrees per second a frame may turn the agent by at most 1.5 degrees. The first 30 frames
// allow up to 45, so more than 20 is required; all 90 frames allow 135, enough to settle at 90,
// which is the yaw for +x when 0 is +z.
TEST_F(NavCrowdTest, FacingTurnsAtTheAngularSpeed) {
  NavAgentParams params;
  params.angularSpeed = 90.0f;
  const NavAgentId id = crowd_->AddAgent({-6, 0, -6}, params, 0.0f);  // facing +z
  ASSERT_TRUE(crowd_->SetDestination(id, {6, 0, -6}));                // walking +x
  float previous = crowd_->Yaw(id);
  for (int frame = 0; frame < 30; ++frame) {
    crowd_->Update(kDt);
    EXPECT_LE(std::abs(crowd_->Yaw(id) - previous), 90.0f * kDt + 1e-3f);
    previous = crowd_->Yaw(id);
  }
  EXPECT_GT(crowd_->Yaw(id), 20.0f);
  for (int frame = 0; frame < 60; ++frame) crowd_->Update(kDt);
  EXPECT_NEAR(crowd_->Yaw(id), 90.0f, 2.0f);
}

// Both agents walk the same line at z 6 in opposite directions, so they meet head on and have to
// give way.
TEST_F(NavCrowdTest, AgentsCrossingEachOtherBothArrive) {
  const NavAgentId a = crowd_->AddAgent({-8, 0, 6}, {});
  const NavAgentId b = crowd_->AddAgent({8, 0, 6}, {});
  ASSERT_TRUE(crowd_->SetDestination(a, {8, 0, 6}));
  ASSERT_TRUE(crowd_->SetDestination(b, {-8, 0, 6}));
  float closest = 100.0f;
  for (int frame = 0; frame < 20 * 60; ++frame) {
    crowd_->Update(kDt);
    // Tracks the smallest gap over the whole walk; the starting value of 100 only has to exceed
    // the initial distance of 16.
    closest = std::min(closest, Horizontal(crowd_->Position(a) - crowd_->Position(b)));
    if (crowd_->HasArrived(a) && crowd_->HasArrived(b)) break;
  }
  EXPECT_TRUE(crowd_->HasArrived(a));
  EXPECT_TRUE(crowd_->HasArrived(b));
  EXPECT_GT(closest, 0.5f) << "the two agents walked through each other";
}

TEST(NavCrowdLongPath, PathLongerThanOneCorridorStillArrives) {
  // A zigzag aisle: 150 posts make the path cross far more polygons than one agent's
  // corridor holds.
  NavMeshBuildInput input;
  input.floors = {{{-155, -0.5f, -3}, {155, 0, 3}}};
  for (int i = 0; i < 150; ++i) {
    const float x = -149.0f + 2.0f * static_cast<float>(i);
    // Odd posts block the aisle from the low z side up to 1 and even posts from the high side down
    // to -1. That leaves a gap 2 wide on alternating sides, so the agent must swing across at each
    // post.
    input.obstacles.push_back(i % 2 ? NavBox{{x, 0, -4}, {x + 0.4f, 2, 1}}
                                    : NavBox{{x, 0, -1}, {x + 0.4f, 2, 4}});
  }
  const auto mesh = navtest::BuildOrNull(input);
  ASSERT_TRUE(mesh);
  NavCrowdSettings settings;
  settings.pathfindingIterationsPerFrame = 5000;
  Result<std::unique_ptr<NavCrowd>> made = NavCrowd::Create(mesh, settings);
  ASSERT_TRUE(made);
  NavCrowd& crowd = **made;
  NavAgentParams params;
  // The goal is 304 away before counting the zigzag. At 12 per second the 300 simulated seconds
  // cover up to 3600, so the time limit is not what decides the result.
  params.speed = 12.0f;
  params.acceleration = 60.0f;
  params.angularSpeed = 720.0f;
  const NavAgentId id = crowd.AddAgent({-152, 0, 0}, params);
  ASSERT_NE(id, kInvalidNavAgent);
  ASSERT_TRUE(crowd.SetDestination(id, {152, 0, 0}));
  for (int frame = 0; frame < 300 * 60 && !crowd.HasArrived(id); ++frame) crowd.Update(kDt);
  EXPECT_TRUE(crowd.HasArrived(id));
  // Arrival alone is not enough: an agent that stopped at the end of a partial path could report
  // it too.
  EXPECT_LT(glm::distance(crowd.Position(id), glm::vec3(152, 0, 0)), 0.2f)
      << "stopped at x " << crowd.Position(id).x;
}

TEST_F(NavCrowdTest, NothingMovesWithoutTime) {
  const NavAgentId id = crowd_->AddAgent({-6, 0, 0}, {});
  ASSERT_TRUE(crowd_->SetDestination(id, {6, 0, 0}));
  const glm::vec3 start = crowd_->Position(id);
  for (int frame = 0; frame < 10; ++frame) crowd_->Update(0.0f);
  EXPECT_EQ(crowd_->Position(id), start);
  // An Update of zero length does not plan either, whereas a single normal step is enough with
  // this budget.
  EXPECT_TRUE(crowd_->PathPending(id));
}

// Both refusals come back as a failed result, and the second must carry a message as well.
TEST(NavCrowdCreate, RefusesBadSettings) {
  EXPECT_FALSE(NavCrowd::Create(nullptr, {}));
  const auto mesh = navtest::BuildOrNull(navtest::FloorWithBox());
  ASSERT_TRUE(mesh);
  NavCrowdSettings none;
  none.maxAgents = 0;
  const Result<std::unique_ptr<NavCrowd>> result = NavCrowd::Create(mesh, none);
  EXPECT_FALSE(result);
  EXPECT_FALSE(result.error().empty());
}

}  // namespace
}  // namespace engine
