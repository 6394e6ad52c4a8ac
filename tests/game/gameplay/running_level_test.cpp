// The running level the factory floor reads: it lasts as long as the component that entered it,
// an old level going away leaves a newer one running, and the level scene's entry answers
// whether the level plays from the start-up flow's state.
#include "game/gameplay/running_level.h"

#include <gtest/gtest.h>

#include "engine/core/destroy.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/economy/upgrade_station.h"
#include "support/runtime_fixture.h"

namespace {

// A level of the test's own: the floor needs nothing of the flow to read it.
class TestLevel : public engine::Component, public game::RunningLevel {
 public:
  game::Player* player = nullptr;
  bool playing = false;

  game::ProducerManager* GetProducerManager() const override { return nullptr; }
  game::GoldManager* GetGoldManager() const override { return nullptr; }
  game::Player* GetPlayer() const override { return player; }
  game::WorkerManager* GetWorkerManager() const override { return nullptr; }
  game::TemplateObjectManager* GetTemplateObjectManager() const override { return nullptr; }
  bool StartedFromStartUp() const override { return true; }
  bool IsPlaying() const override { return playing; }

  // Enters and never leaves: its handle alone must end its run.
  void Awake() override { Enter(*this); }
};

class RunningLevelTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Scenes().CreateScene("Level");
  }
};

TEST_F(RunningLevelTest, ALevelRunsUntilItsComponentIsDestroyedEvenWithoutLeaving) {
  EXPECT_EQ(game::RunningLevel::Current(), nullptr);
  engine::GameObject* go = engine::GameObject::Create("Level");
  auto* level = go->AddComponent<TestLevel>();
  level->player = engine::GameObject::Create("Player")->AddComponent<game::Player>();
  ASSERT_EQ(game::RunningLevel::Current(), level);
  EXPECT_EQ(game::RunningLevel::Current()->GetPlayer(), level->player);

  level->playing = false;
  EXPECT_FALSE(game::IsLevelPlaying());
  level->playing = true;
  EXPECT_TRUE(game::IsLevelPlaying());

  engine::Destroy(go);
  Frames(1);
  EXPECT_EQ(game::RunningLevel::Current(), nullptr);
  EXPECT_EQ(game::RunningLevel::CurrentGold(), nullptr);
  // With no level running the stations do not wait for one.
  EXPECT_TRUE(game::IsLevelPlaying());
}

TEST_F(RunningLevelTest, AnOldLevelGoingAwayLeavesTheNewOneRunning) {
  engine::GameObject* oldGo = engine::GameObject::Create("Old");
  auto* oldLevel = oldGo->AddComponent<game::GameManager>();
  ASSERT_EQ(game::RunningLevel::Current(), oldLevel);
  auto* newLevel = engine::GameObject::Create("New")->AddComponent<game::GameManager>();
  ASSERT_EQ(game::RunningLevel::Current(), newLevel);
  engine::Destroy(oldGo);
  Frames(1);
  EXPECT_EQ(game::RunningLevel::Current(), newLevel);
  EXPECT_EQ(game::GameManager::Instance(), newLevel);
}

TEST_F(RunningLevelTest, TheLevelSceneEntryPlaysAloneOrWhileTheStartUpFlowSaysPlaying) {
  auto* alone = engine::GameObject::Create("Alone")->AddComponent<game::GameManager>();
  EXPECT_FALSE(alone->StartedFromStartUp());
  EXPECT_TRUE(alone->IsPlaying());
  engine::Destroy(alone->gameObject());
  Frames(1);

  auto* controller =
      engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
  controller->UpdateState(game::EGameState::GamePrepare);
  auto* flowLevel = engine::GameObject::Create("Flow")->AddComponent<game::GameManager>();
  ASSERT_EQ(game::RunningLevel::Current(), flowLevel);
  EXPECT_TRUE(flowLevel->StartedFromStartUp());
  EXPECT_FALSE(flowLevel->IsPlaying());
  EXPECT_FALSE(game::IsLevelPlaying());
  controller->UpdateState(game::EGameState::GamePlaying);
  EXPECT_TRUE(flowLevel->IsPlaying());
  EXPECT_TRUE(game::IsLevelPlaying());
  controller->UpdateState(game::EGameState::GameWin);
  EXPECT_FALSE(flowLevel->IsPlaying());
}

}  // namespace
