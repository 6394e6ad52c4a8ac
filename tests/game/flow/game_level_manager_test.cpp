// The level manager: the level names and indexes, levels that cannot be loaded and the way
// back, passing a level (the next one, or the same one on the last level) and the change's
// finish.
#include "game/flow/game_level_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/application.h"
#include "engine/core/run_faults.h"
#include "engine/core/runtime.h"
#include "game/framework/game_notice.h"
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

TEST_F(GameLevelManagerTest, ALevelNamesAndIndexesComeFromItsRecord) {
  EXPECT_EQ(levels()->GetCurLevelName(), "无");
  EXPECT_EQ(levels()->GetCurLevelIdx(), 0);
  levels()->LoadLevel(3010102);
  EXPECT_EQ(levels()->GetCurLevelName(), "Second");
  EXPECT_EQ(levels()->GetCurLevelIdx(), 2);
  EXPECT_TRUE(game::SceneChangeController::Instance()->IsChanging());
  EXPECT_FALSE(engine::RunFaults::AnyStanding());
}

// A level that cannot be loaded never leaves the player in an empty world: one notice on
// screen, the last level that loaded (else the first) instead, the save back on it, the run
// failed.
TEST_F(GameLevelManagerTest, ALevelThatCannotLoadFallsBackWithANotice) {
  struct Case {
    const char* name;
    std::int32_t loadedFirst;  // a level loaded before, 0 for none
    const char* removeScene;   // a level scene file taken away, or null
    const char* breakScene;    // a level scene file made unreadable, or null
    std::int32_t id;
    std::int32_t fallback;
    const char* notice;
  };
  const Case cases[] = {
      {"unknown ID", 0, nullptr, nullptr, 999, 3010101,
       "level 999 could not be loaded (no level has this ID); playing First"},
      {"missing scene", 0, "L2", nullptr, 3010102, 3010101,
       "level Second could not be loaded (no scene named \"L2\"); playing First"},
      {"broken scene", 3010102, nullptr, "L3", 3010103, 3010102,
       "level Third could not be loaded ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell_test::ShellTables fresh;
    engine::Runtime::Reset();
    game::GameSaver::Instance().Load();
    if (c.loadedFirst != 0) {
      levels()->LoadLevel(c.loadedFirst);
      Frames(300);
    }
    if (c.removeScene) std::filesystem::remove(fresh.ScenesFolder() / (std::string(c.removeScene) + ".json"));
    if (c.breakScene) std::ofstream(fresh.ScenesFolder() / (std::string(c.breakScene) + ".json")) << "{";
    saved().currentLevelID = c.id;
    levels()->LoadLevel(c.id);
    Frames(300);
    ASSERT_TRUE(levels()->CurrentLevel());
    EXPECT_EQ(levels()->CurrentLevel()->ID, c.fallback);
    EXPECT_EQ(saved().currentLevelID, c.fallback);
    EXPECT_EQ(game::GameController::Instance()->GameState(), game::EGameState::GamePrepare);
    EXPECT_EQ(BV::GameNotice::Current().rfind(c.notice, 0), 0u) << BV::GameNotice::Current();
    EXPECT_EQ(BV::GameNotice::Current().find('\n'), std::string::npos);
    EXPECT_TRUE(engine::RunFaults::AnyStanding());
  }
}

TEST_F(GameLevelManagerTest, WhenTheFallbackFailsTooItSaysSoAndTriesNoMore) {
  std::filesystem::remove(tables.ScenesFolder() / "L1.json");
  std::filesystem::remove(tables.ScenesFolder() / "L3.json");
  levels()->LoadLevel(3010103);
  Frames(300);
  EXPECT_FALSE(levels()->CurrentLevel());
  EXPECT_FALSE(game::SceneChangeController::Instance()->IsChanging());
  EXPECT_EQ(BV::GameNotice::Current(), "level First could not be loaded (no scene named \"L1\")");
  EXPECT_TRUE(engine::RunFaults::AnyStanding());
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
