/*
 * Checks a follow camera in two ways. Some tests call GoalFor directly with a player position and
 * compare the returned point, so no frame has to run and the numbers are exact. The others give
 * the camera a target, step frames and read the camera's own transform, which shows how the goal
 * is approached over time. Where growth points are used, the camera object stays inactive until
 * its fields are filled in, so its first active frame already sees the whole setup.
 */
#include "game/flow/camera_follow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "support/runtime_fixture.h"

namespace {

class CameraFollowTest : public testing_support::RuntimeTest {};

// One row of the clamping table: goal is the expected camera position, offset included, and what
// is printed when a check fails.
struct GoalCase {
  const char* what;
  glm::vec3 player;
  glm::vec3 goal;
};

// The player's x and z are clamped first and the offset is added after, so the bounds limit the
// followed point and not the camera. From (-9, 0, -4) the point becomes (-2, 0, 1), and the offset
// makes it (-2, 20, -9).
TEST_F(CameraFollowTest, FollowedPointStaysInsideItsBoundsOnTheFloorPlane) {
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<game::CameraFollow>();
  camera->offset = {0.0f, 20.0f, -10.0f};
  camera->clampToBounds = true;
  camera->boundsMin = {-2.0f, 0.0f, 1.0f};
  camera->boundsMax = {3.0f, 0.0f, 5.0f};
  const GoalCase cases[] = {
      {"inside", {1.0f, 0.0f, 2.0f}, {1.0f, 20.0f, -8.0f}},
      {"west and south of the box", {-9.0f, 0.0f, -4.0f}, {-2.0f, 20.0f, -9.0f}},
      {"east and north of the box", {9.0f, 0.0f, 9.0f}, {3.0f, 20.0f, -5.0f}},
      {"height is followed, not clamped", {0.0f, 2.0f, 3.0f}, {0.0f, 22.0f, -7.0f}},
  };
  for (const GoalCase& c : cases) {
    glm::vec3 g = camera->GoalFor(c.player);
    EXPECT_FLOAT_EQ(g.x, c.goal.x) << c.what;
    EXPECT_FLOAT_EQ(g.y, c.goal.y) << c.what;
    EXPECT_FLOAT_EQ(g.z, c.goal.z) << c.what;
  }
  // A box given corner by corner the wrong way round clamps the same way.
  std::swap(camera->boundsMin, camera->boundsMax);
  EXPECT_FLOAT_EQ(camera->GoalFor({-9.0f, 0.0f, -4.0f}).x, -2.0f);
  camera->clampToBounds = false;
  EXPECT_FLOAT_EQ(camera->GoalFor({-9.0f, 0.0f, -4.0f}).x, -9.0f);
}

TEST_F(CameraFollowTest, WidensSmoothlyAsUnlockedMachinesSwitchOn) {
  std::vector<engine::GameObject*> machines;
  for (int i = 0; i < 2; ++i) {
    machines.push_back(engine::GameObject::Create("Machine"));
    machines.back()->SetActive(false);
  }
  auto* player = engine::GameObject::Create("Player");
  auto* go = engine::GameObject::Create("Camera");
  go->SetActive(false);
  auto* camera = go->AddComponent<game::CameraFollow>();
  camera->target = player->transform();
  // With no lag the camera sits on its goal each frame, so the movement measured below comes from
  // the growth easing alone.
  camera->followLag = 0.0f;
  camera->offset = {0.0f, 20.0f, -10.0f};
  camera->grownOffset = {0.0f, 24.0f, -12.0f};
  camera->clampToBounds = true;
  camera->boundsMin = {-2.0f, 0.0f, 0.0f};
  camera->boundsMax = {2.0f, 0.0f, 0.0f};
  camera->grownBoundsMin = {-1.0f, 0.0f, 0.0f};
  camera->grownBoundsMax = {1.0f, 0.0f, 0.0f};
  camera->growTime = 1.0f;
  for (auto* m : machines) camera->growthPoints.push_back(m->transform());
  player->transform()->SetPosition({5.0f, 0.0f, 0.0f});
  go->SetActive(true);
  Frames(3);
  EXPECT_FLOAT_EQ(go->transform()->position().y, 20.0f);
  // Both machines are off, so the ungrown bounds apply and the player's x of 5 is held at 2.
  EXPECT_FLOAT_EQ(go->transform()->position().x, 2.0f);
  // One of two on: half way, reached gradually, never in one jump.
  machines[0]->SetActive(true);
  float last = 20.0f, biggestStep = 0.0f;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    float y = go->transform()->position().y;
    biggestStep = std::max(biggestStep, y - last);
    EXPECT_GE(y, last - 1e-5f) << "never narrows on the way";
    last = y;
  }
  // Half growth lies midway between the two offsets: 20 + 0.5 * (24 - 20) = 22.
  EXPECT_NEAR(last, 22.0f, 0.01f);
  // A jump would show as a single step of about 2, ten times this limit.
  EXPECT_LT(biggestStep, 0.2f);
  // The upper x bound eases from 2 towards 1, so at half growth the player at x 5 is held at 1.5.
  EXPECT_NEAR(go->transform()->position().x, 1.5f, 0.01f) << "bounds ease with it";
  machines[1]->SetActive(true);
  Frames(150);
  EXPECT_NEAR(go->transform()->position().y, 24.0f, 0.01f);
  EXPECT_NEAR(camera->growth(), 1.0f, 1e-3f);
}

// Growth present on the first frame is taken at once: easing in from 20 would leave the height
// short of 24 after one frame.
TEST_F(CameraFollowTest, AFactoryAlreadyOpenAtTheStartIsFramedWideAtOnce) {
  auto* machine = engine::GameObject::Create("Machine");
  auto* player = engine::GameObject::Create("Player");
  auto* go = engine::GameObject::Create("Camera");
  go->SetActive(false);
  auto* camera = go->AddComponent<game::CameraFollow>();
  camera->target = player->transform();
  camera->offset = {0.0f, 20.0f, -10.0f};
  camera->grownOffset = {0.0f, 24.0f, -12.0f};
  camera->growthPoints.push_back(machine->transform());
  go->SetActive(true);
  Frames(1);
  EXPECT_FLOAT_EQ(go->transform()->position().y, 24.0f);
}

TEST_F(CameraFollowTest, LeansTowardMachinesNearThePlayer) {
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<game::CameraFollow>();
  camera->offset = {0.0f, 10.0f, 0.0f};
  camera->focusRadius = 6.0f;
  camera->focusWeight = 0.5f;
  auto* east = engine::GameObject::Create("East");
  east->transform()->SetPosition({4.0f, 1.0f, 0.0f});
  camera->focusPoints.push_back(east->transform());
  // Three units off: half the radius, so a quarter of the way; height is not pulled.
  glm::vec3 g = camera->GoalFor({1.0f, 0.0f, 0.0f});
  // The pull is 0.5 * (1 - 3/6) = 0.25 of the 3 units between them, giving 1 + 0.75. Distance is
  // taken on the floor plane; counting the machine's height of 1 would make it slightly more than
  // 3 and the pull weaker.
  EXPECT_FLOAT_EQ(g.x, 1.75f);
  EXPECT_FLOAT_EQ(g.y, 10.0f);
  EXPECT_FLOAT_EQ(camera->GoalFor({-5.0f, 0.0f, 0.0f}).x, -5.0f);  // out of reach
  // A machine on each side equally near: the pulls cancel.
  auto* west = engine::GameObject::Create("West");
  west->transform()->SetPosition({-2.0f, 0.0f, 0.0f});
  camera->focusPoints.push_back(west->transform());
  EXPECT_NEAR(camera->GoalFor({1.0f, 0.0f, 0.0f}).x, 1.0f, 1e-5f);
  // A machine not yet unlocked draws nothing.
  west->SetActive(false);
  EXPECT_FLOAT_EQ(camera->GoalFor({1.0f, 0.0f, 0.0f}).x, 1.75f);
  // Within the inner radius a machine pulls with the whole weight; beyond it the pull fades to
  // nothing at the outer radius.
  west->SetActive(false);
  camera->focusInnerRadius = 4.0f;
  camera->focusWeight = 1.0f;
  EXPECT_FLOAT_EQ(camera->GoalFor({1.0f, 0.0f, 0.0f}).x, 4.0f);    // 3 off: all the way
  // The fade runs between the two radii: (6 - 5) / (6 - 4) = 0.5, and half of the 5 units from -1
  // gives 1.5.
  EXPECT_FLOAT_EQ(camera->GoalFor({-1.0f, 0.0f, 0.0f}).x, 1.5f);   // 5 off: half way
  EXPECT_FLOAT_EQ(camera->GoalFor({-3.0f, 0.0f, 0.0f}).x, -3.0f);  // 7 off: out of reach
  camera->focusInnerRadius = 0.0f;
  camera->focusWeight = 0.5f;
  west->SetActive(true);
  // Standing between two close machines never pulls further than the weight allows.
  west->SetActive(true);
  west->transform()->SetPosition({4.0f, 0.0f, 0.5f});
  glm::vec3 both = camera->GoalFor({3.0f, 0.0f, 0.0f});
  // Added up, the two pulls would be about 0.42 + 0.41 = 0.82 of the one unit in x, so this bound
  // fails if the combined pull is not held to the weight of 0.5.
  EXPECT_LE(both.x - 3.0f, 0.5f * 1.0f + 1e-5f);
}

TEST_F(CameraFollowTest, SettlesOnTheGoalWithoutOvershoot) {
  auto* player = engine::GameObject::Create("Player");
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<game::CameraFollow>();
  camera->target = player->transform();
  camera->offset = {0.0f, 10.0f, -5.0f};
  // Lets the camera take its place at the player's starting point, so the move that follows is a
  // chase and not the initial placement.
  Frames(1);
  player->transform()->SetPosition({4.0f, 0.0f, 0.0f});
  float last = camera->transform()->position().x;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    float x = camera->transform()->position().x;
    ASSERT_GE(x, last) << "frame " << i;  // approaches from one side, never swings back
    // The small margin allows for float rounding only; a real overshoot past the player's x of 4
    // fails.
    ASSERT_LE(x, 4.0f + 1e-4f);
    last = x;
  }
  EXPECT_NEAR(last, 4.0f, 1e-3f);
}

}  // namespace
