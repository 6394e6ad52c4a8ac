// The animation front: the walk blend accepts only 0..1, the carrying pose is layer 1's weight,
// the work loop is a bool; and the player hub finds its companions or logs an empty line.
#include "game/gameplay/carry/universal_animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameplay/carry/carry_scene.h"
#include "support/runtime_fixture.h"

namespace {

// Drives the animation front against a real animator and reads back what it wrote there. SetUp
// builds one figure with the animator and the front wired by hand, so the first two tests call a
// setter and then query the same animator for its float, layer weight or bool. The last test
// builds a separate player object instead and lets it look for its companions while a frame runs.
class UniversalAnimatorTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Scenes().CreateScene("T");
    engine::GameObject* go = engine::GameObject::Create("Figure");
    animator = carry_test::AddAnimator(go);
    front = go->AddComponent<game::UniversalAnimator>();
    front->animator = animator;
  }
  engine::Animator* animator = nullptr;
  game::UniversalAnimator* front = nullptr;
};

TEST_F(UniversalAnimatorTest, WalkSpeedOutsideZeroToOneIsIgnored) {
  struct Case {
    float speed;
    float blend;  // after starting from 0.3
  };
  const std::vector<Case> cases{
      {0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {1.01f, 0.3f}, {-0.2f, 0.3f}};
  for (const Case& k : cases) {
    // Each round starts from 0.3 again: after the 1.0 case, an ignored 1.01 would otherwise leave
    // 1.0 behind and not the expected 0.3.
    animator->SetFloat("Blend", 0.3f);
    front->SetWalkSpeed(k.speed);
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), k.blend) << k.speed;
  }
}

TEST_F(UniversalAnimatorTest, CarryingIsLayerOneAndWorkingIsABool) {
  front->IsCarrying(true);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
  front->IsCarrying(false);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
  front->IsWorking(true);
  EXPECT_TRUE(animator->GetBool("IsWorking"));
  front->IsWorking(false);
  EXPECT_FALSE(animator->GetBool("IsWorking"));
  EXPECT_TRUE(log.Messages(engine::LogType::Warning).empty());
}

TEST_F(UniversalAnimatorTest, ThePlayerHubLogsAnEmptyLineForEachMissingCompanion) {
  engine::GameObject* go = engine::GameObject::Create("Player");
  auto* player = go->AddComponent<game::Player>();
  go->AddComponent<game::UniversalAnimator>();
  Frames(1);
  EXPECT_EQ(player->PlayerMove(), nullptr);
  EXPECT_EQ(player->GetCollector(), nullptr);
  EXPECT_NE(player->PlayerAnimation(), nullptr);
  // Move and collector are missing, which gives two empty lines; the animation front is present
  // and adds none.
  EXPECT_EQ(log.Messages(engine::LogType::Log), (std::vector<std::string>{"", ""}));
}

}  // namespace
