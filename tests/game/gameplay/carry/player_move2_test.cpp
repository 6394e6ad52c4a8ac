// Drag steering of the player: the swipe rejection, speed in proportion to the drag up to its
// maximum, the walk blend, the instant turn, the speed levels and the start-up flow's gate.
#include "game/gameplay/carry/player_move2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/game_controller.h"
#include "game/gameplay/carry/carry_scene.h"
#include "support/runtime_fixture.h"

namespace {

using carry_test::Finger;
using carry_test::PlayerRig;

// Steers a test player with scripted drags and compares the mover's normalized speed, the
// animator's Blend value and the position on the floor. The table tests rebuild the runtime and
// the rig for each case, so no press or position carries over. The level tests need no finger:
// they set up the speed list or call the upgrade methods and read the error log. The last test
// adds a game controller and switches its state while the finger stays down.
class PlayerMove2Test : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    carry_test::RegisterTypes();
    engine::Scenes().CreateScene("T");
  }
  // Height is dropped so that settling on the floor does not count as walking.
  glm::vec3 Flat(const PlayerRig& p) const {
    glm::vec3 v = p.go->transform()->position();
    v.y = 0.0f;
    return v;
  }
};

TEST_F(PlayerMove2Test, DragLengthSetsTheSpeedTheBlendAndTheDistanceWalked) {
  struct Case {
    float drag;  // pixels to the right of the press point
    // Drag over maximum, capped at 1, and 0 below the rejection: 9.9 gives 0, 10 is already
    // accepted and gives 10 / 20 = 0.5, 80 gives 1.
    float normalized;
  };
  // Rejection 10 and maximum 20 (the defaults).
  const std::vector<Case> cases{{5.0f, 0.0f},   {9.9f, 0.0f},  {10.0f, 0.5f},
                                {15.0f, 0.75f}, {20.0f, 1.0f}, {80.0f, 1.0f}};
  for (const Case& k : cases) {
    engine::Runtime::Reset();
    engine::Scenes().CreateScene("T");
    PlayerRig p = carry_test::MakePlayer();
    Frames(2);  // settle on the floor
    const glm::vec3 before = Flat(p);
    Finger().Down(0, {300, 300}).Move(1, {300 + k.drag, 300}).Play();
    Frames(1 + 60);  // the press frame, then one second of dragging
    EXPECT_FLOAT_EQ(p.move->NormalizedMoveSpeed(), k.normalized) << k.drag;
    EXPECT_FLOAT_EQ(p.animator->GetFloat("Blend"), k.normalized) << k.drag;
    const glm::vec3 walked = Flat(p) - before;
    // The distance scales with the same factor: a 15 px drag walks 4 * 0.75 = 3 units in the
    // second.
    EXPECT_NEAR(walked.x, 4.0f * k.normalized, 1e-3f) << k.drag;
    EXPECT_NEAR(walked.z, 0.0f, 1e-4f) << k.drag;
  }
}

TEST_F(PlayerMove2Test, TheCharacterTurnsAtOnceToTheDragDirection) {
  struct Case {
    glm::vec2 drag;
    glm::vec3 forward;
  };
  // Screen right maps to world +x and screen up to +z; the diagonal gives a unit vector, 30 /
  // 42.43 = 0.7071.
  const std::vector<Case> cases{{{0, 50}, {0, 0, 1}},
                                {{50, 0}, {1, 0, 0}},
                                {{0, -50}, {0, 0, -1}},
                                {{-30, 30}, {-0.7071f, 0, 0.7071f}}};
  for (const Case& k : cases) {
    engine::Runtime::Reset();
    engine::Scenes().CreateScene("T");
    PlayerRig p = carry_test::MakePlayer();
    Frames(1);
    Finger().Down(0, {300, 300}).Move(1, glm::vec2(300, 300) + k.drag).Play();
    Frames(2);
    const glm::vec3 f = p.go->transform()->forward();
    EXPECT_NEAR(glm::distance(f, k.forward), 0.0f, 1e-3f) << k.drag.x << "," << k.drag.y;
  }
}

TEST_F(PlayerMove2Test, ReleasingStopsTheWalkAndTheBlend) {
  PlayerRig p = carry_test::MakePlayer();
  Frames(1);
  Finger().Down(0, {300, 300}).Move(1, {300, 400}).Up(10, {300, 400}).Play();
  // Frames 0 to 5 lie before the release on frame 10; the next ten run past it.
  Frames(6);
  EXPECT_FLOAT_EQ(p.animator->GetFloat("Blend"), 1.0f);
  Frames(10);
  const glm::vec3 stopped = Flat(p);
  Frames(10);
  EXPECT_EQ(Flat(p), stopped);
  EXPECT_EQ(p.move->NormalizedMoveSpeed(), 0.0f);
  EXPECT_EQ(p.animator->GetFloat("Blend"), 0.0f);
}

TEST_F(PlayerMove2Test, SpeedLevelsFollowTheListAndRefuseToGoPastIt) {
  PlayerRig p = carry_test::MakePlayer();
  Frames(1);
  game::PlayerMove2& m = *p.move;
  // The maximum level is the last index of the list, not its length: two speeds give levels 0 and
  // 1.
  EXPECT_EQ(m.MaxLevel(), 1);
  EXPECT_FLOAT_EQ(m.MoveSpeed(), 4.0f);
  EXPECT_EQ(m.GoldForUpgrade(), 50);
  EXPECT_FALSE(m.IsFullLevel());

  struct Step {
    const char* what;
    int level;  // -1: Upgrade()
    int expectLevel;
    float expectSpeed;
    int expectGold;
    const char* error;
  };
  // The steps share one mover, so their order matters: the two refused ones leave level 1 in place
  // and the last goes back to 0.
  const std::vector<Step> steps{
      {"upgrade", -1, 1, 6.0f, 80, nullptr},
      {"upgrade at last", -1, 1, 6.0f, 80, "已升到满级"},
      {"set above", 2, 1, 6.0f, 80, "玩家速度级别不正确"},
      {"set first", 0, 0, 4.0f, 50, nullptr},
  };
  for (const Step& st : steps) {
    // Limits the exact comparison below to the errors of this step.
    log.Clear();
    if (st.level < 0) {
      m.Upgrade();
    } else {
      m.SetMoveLevel(st.level);
    }
    EXPECT_EQ(m.MoveLevel(), st.expectLevel) << st.what;
    EXPECT_FLOAT_EQ(m.MoveSpeed(), st.expectSpeed) << st.what;
    EXPECT_EQ(m.GoldForUpgrade(), st.expectGold) << st.what;
    const auto errors = log.Messages(engine::LogType::Error);
    if (st.error) {
      EXPECT_EQ(errors, std::vector<std::string>{st.error}) << st.what;
    } else {
      EXPECT_TRUE(errors.empty()) << st.what;
    }
  }
}

TEST_F(PlayerMove2Test, OneSpeedLevelIsFinalAndABadDeadZoneIsReported) {
  engine::GameObject* go = engine::GameObject::Create("Solo");
  // Kept inactive until the fields are set, so the component starts with these values.
  go->SetActive(false);
  go->AddComponent<engine::CharacterController>();
  auto* m = go->AddComponent<game::PlayerMove2>();
  m->moveDataList = {{0, 3.0f, 0}};
  // Equal values are already reported: the rejection has to be strictly below the maximum.
  m->swipeRejetion = 20.0f;
  m->maxSwipeDistance = 20.0f;
  go->SetActive(true);
  Frames(1);
  EXPECT_EQ(m->MaxLevel(), 0);
  // Index 0 is both the starting and the last level here.
  EXPECT_TRUE(m->IsFullLevel());
  EXPECT_EQ(log.Messages(engine::LogType::Error),
            std::vector<std::string>{"摇杆死区应小于摇杆最大距离"});
}

TEST_F(PlayerMove2Test, InTheStartUpFlowTheGameStateGatesTheWholeStep) {
  // The start-up flow's state machine exists, so the level runs in the start-up flow.
  auto* controller =
      engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
  controller->UpdateState(game::EGameState::GamePlaying);
  PlayerRig p = carry_test::MakePlayer();
  Frames(1);
  EXPECT_TRUE(p.move->IsStartGameEntered());
  Finger().Down(0, {300, 300}).Move(1, {300, 310}).Play();
  Frames(5);
  EXPECT_FLOAT_EQ(p.move->NormalizedMoveSpeed(), 0.5f);
  controller->UpdateState(game::EGameState::GameWin);
  const glm::vec3 held = Flat(p);
  Frames(10);
  // Nothing is reset and the mover is not called.
  EXPECT_EQ(Flat(p), held);
  // The finger is still down, and the speed keeps its 10 / 20 instead of falling to 0.
  EXPECT_FLOAT_EQ(p.move->NormalizedMoveSpeed(), 0.5f);
  EXPECT_FLOAT_EQ(p.animator->GetFloat("Blend"), 0.5f);
  controller->UpdateState(game::EGameState::GamePlaying);
  Frames(2);
  // The held press takes effect again without a new one.
  EXPECT_NE(Flat(p), held);
}

}  // namespace
