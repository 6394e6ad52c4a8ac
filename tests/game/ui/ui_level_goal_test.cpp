// The level's goal: every unlock area of the level done, shown and still hidden ones alike; the
// bar under the gold counter follows it, and the game enters GameWin by itself a moment after the
// last area is done, as the win button does.
#include "game/ui/ui_level_goal.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/application.h"
#include "engine/core/find.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "game/flow/game_controller.h"
#include "game/flow/shell_test_base.h"
#include "game/gameplay/economy/unlock_area.h"

namespace {

class UiLevelGoalTest : public shell_test::ShellTest {
 protected:
  // A level with `shown` unlock areas and one more behind the first (hidden until it is done),
  // then the UI scene beside it, in the playing state.
  void LoadLevel(int shown) {
    engine::Scenes().CreateScene("Level");
    for (int i = 0; i < shown; ++i) {
      auto* area = engine::GameObject::Create("Unlock" + std::to_string(i))
                       ->AddComponent<game::UnlockArea>();
      areas.push_back(area);
    }
    if (shown > 0) {
      engine::GameObject* prize = engine::GameObject::Create("Prize");
      engine::GameObject* hidden = engine::GameObject::Create("HiddenUnlock");
      hidden->transform()->SetParent(prize->transform());
      areas.push_back(hidden->AddComponent<game::UnlockArea>());
      areas.front()->forUnlockObj = prize;
      prize->SetActive(false);
    }
    controller = game::GameController::Instance();
    ASSERT_TRUE(engine::Scenes().LoadScene("GameUI", engine::LoadSceneMode::Additive));
    Frames(2);
    controller->GamePlaying();
    goal = engine::FindObjectOfType<game::UILevelGoal>();
    ASSERT_NE(goal, nullptr);
  }
  void Unlock(std::size_t i) {
    areas[i]->UnlockObj();
    Frames(1);
  }
  float Fill() const { return goal->m_fill->fillAmount; }
  std::string Label() const { return goal->m_label->text; }
  bool BarShown() const { return goal->m_bar->activeInHierarchy(); }
  game::EGameState State() const { return controller->GameState(); }

  std::vector<engine::Ref<game::UnlockArea>> areas;
  game::GameController* controller = nullptr;
  game::UILevelGoal* goal = nullptr;
};

TEST_F(UiLevelGoalTest, CountsEveryAreaAndWinsAMomentAfterTheLastOne) {
  LoadLevel(2);
  EXPECT_EQ(goal->Total(), 3);  // the hidden one counts from the start
  EXPECT_TRUE(BarShown());
  EXPECT_EQ(Label(), "0/3");
  EXPECT_FLOAT_EQ(Fill(), 0.0f);

  Unlock(0);  // also shows the hidden area
  EXPECT_EQ(Label(), "1/3");
  EXPECT_NEAR(Fill(), 1.0f / 3.0f, 1e-6f);
  Unlock(2);
  Unlock(1);
  EXPECT_EQ(Label(), "3/3");
  EXPECT_TRUE(goal->Reached());
  EXPECT_EQ(State(), game::EGameState::GamePlaying);  // the last unlock's effects are seen first

  Frames(static_cast<int>(goal->winDelay * 60.0f) + 2);
  EXPECT_EQ(State(), game::EGameState::GameWin);
  EXPECT_TRUE(Logged("[Brenvo] GameController.GameWin()  游戏胜利"));
}

TEST_F(UiLevelGoalTest, AGoalReachedOutsidePlayWinsOnceThePlayGoesOn) {
  LoadLevel(1);
  Unlock(0);
  Unlock(1);
  controller->GamePrepare();  // e.g. a shop visit began meanwhile
  Frames(static_cast<int>(goal->winDelay * 60.0f) + 10);
  EXPECT_EQ(State(), game::EGameState::GamePrepare);
  controller->GamePlaying();
  Frames(2);
  EXPECT_EQ(State(), game::EGameState::GameWin);
}

// A saved level puts its areas back after the UI has started: they count as done.
TEST_F(UiLevelGoalTest, AreasPutBackDoneFromTheSaveCount) {
  LoadLevel(2);
  areas[0]->RestoreProgress(0, true);
  areas[1]->RestoreProgress(40, false);
  Frames(1);
  EXPECT_EQ(Label(), "1/3");
  areas[1]->RestoreProgress(0, true);
  areas[2]->RestoreProgress(0, true);
  Frames(static_cast<int>(goal->winDelay * 60.0f) + 2);
  EXPECT_EQ(State(), game::EGameState::GameWin);
}

TEST_F(UiLevelGoalTest, ALevelWithoutUnlockAreasHasNoGoalAndNeverWinsByItself) {
  LoadLevel(0);
  EXPECT_EQ(goal->Total(), 0);
  EXPECT_FALSE(BarShown());
  Frames(300);
  EXPECT_EQ(State(), game::EGameState::GamePlaying);
  nlohmann::ordered_json line;
  game::UILevelGoal::AppendState(line);
  EXPECT_TRUE(line["goal"].is_null());
}

}  // namespace
