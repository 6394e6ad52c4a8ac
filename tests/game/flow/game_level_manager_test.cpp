// The level manager: a level ID absent from the table, the level names and indexes, passing a
// level (the next one, or the same one on the last level) and the change's finish.
#include "game/flow/game_level_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/application.h"
#include "game/flow/game_controller.h"
#include "game/flow/scene_change_controller.h"
#include "game/flow/shell_test_base.h"
#include "game/save/game_saver.h"

namespace {

// Loads and passes levels by ID and reads the results from the manager, the log, the save record
// and the scene change controller. A successful LoadLevel makes the level current and starts a
// scene change, whose m_finish later moves the game controller on. UnlockLevel takes its starting
// point from currentLevelID in the save record, so a test sets that field before calling it.
class GameLevelManagerTest : public shell_test::ShellTest {
 protected:
  game::GameLevelManager* levels() { return game::GameLevelManager::Instance(); }
  game::ObjLevels& saved() { return game::GameSaver::Instance().Record().levels; }
};

TEST_F(GameLevelManagerTest, AnAbsentLevelIsAnErrorAndLeavesNoCurrentLevelAndNoChange) {
  EXPECT_EQ(levels()->GetCurLevelName(), "无");
  EXPECT_EQ(levels()->GetCurLevelIdx(), 0);
  levels()->LoadLevel(3010102);
  EXPECT_EQ(levels()->GetCurLevelName(), "Second");
  EXPECT_EQ(levels()->GetCurLevelIdx(), 2);
  EXPECT_TRUE(game::SceneChangeController::Instance()->IsChanging());

  // A valid level is current here, so the checks below show that a failed lookup clears it and
  // does not keep 3010102.
  levels()->LoadLevel(999);
  EXPECT_EQ(Errors().back(), "[Brenvo] 没有这一关 id=999");
  EXPECT_EQ(levels()->GetCurLevelName(), "无");
  EXPECT_EQ(levels()->GetCurLevelIdx(), 0);
  EXPECT_EQ(game::GameController::Instance()->GameState(), game::EGameState::None);
}

TEST_F(GameLevelManagerTest, AnAbsentLevelStartsNoSceneChange) {
  // Needs a fresh fixture: in the test above, the valid level has already started a change, so
  // IsChanging could not show whether the absent one starts its own.
  levels()->LoadLevel(999);
  EXPECT_FALSE(game::SceneChangeController::Instance()->IsChanging());
  EXPECT_FALSE(game::SceneChangeController::Instance()->m_finish);
}

TEST_F(GameLevelManagerTest, PassingALevelSavesAndLoadsTheNextOneAndTheLastOneAgain) {
  struct Case {
    std::int32_t from;
    std::int32_t loaded;
    bool lastLine;
  };
  // 3010101 has a successor, so 3010102 is loaded and saved. 3010103 is the last level, so it is
  // loaded again, its ID stays in the record and the "last level" line is logged.
  for (const Case& c : {Case{3010101, 3010102, false}, Case{3010103, 3010103, true}}) {
    SCOPED_TRACE(c.from);
    game::GameSaver::Instance().Load();
    saved().currentLevelID = c.from;
    log.Clear();
    levels()->UnlockLevel();
    ASSERT_TRUE(levels()->CurrentLevel());
    EXPECT_EQ(levels()->CurrentLevel()->ID, c.loaded);
    EXPECT_EQ(saved().currentLevelID, c.loaded);
    EXPECT_EQ(Logged("[Brenvo] 这是最后一关 3010103"), c.lastLine);
    EXPECT_TRUE(game::SceneChangeController::Instance()->IsChanging());
    // Gives the change started by this pass time to play out before the next case starts another.
    Frames(300);
  }
  // The pass of a level with a next one wrote both copies.
  EXPECT_TRUE(std::filesystem::exists(tables.DataFolder() / "SaveData_1"));
  EXPECT_TRUE(std::filesystem::exists(tables.DataFolder() / "SaveData_1_BackUp"));
}

TEST_F(GameLevelManagerTest, TheChangesFinishEntersThePrepareState) {
  levels()->LoadLevel(3010101);
  auto& finish = game::SceneChangeController::Instance()->m_finish;
  ASSERT_TRUE(finish);
  // Calling the callback directly, with no frame stepped, shows that the log line and the new
  // state come from it and not from the steps of the change.
  finish();
  EXPECT_TRUE(Logged("[Brenvo] 加载L1场景成功"));
  EXPECT_EQ(game::GameController::Instance()->GameState(), game::EGameState::GamePrepare);
}

}  // namespace
