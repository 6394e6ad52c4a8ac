/*
 * Exercises the list of level records: filling it from the level table, creating and finding
 * records, and moving on when the current level is passed. Passing looks up the current level's
 * record, stores the score and state, then follows the table's next level, unlocks it and saves.
 * The tests cut that path at different points and check what was already changed by then. Whether
 * a save happened is judged by the main data file, which does not exist when a test starts.
 */
#include "game/save/obj_levels.h"

#include <gtest/gtest.h>

#include "engine/assets/save_package.h"
#include "game/save/game_consts.h"
#include "game/save/game_saver_constant.h"
#include "save_test_support.h"

namespace {

namespace fs = std::filesystem;
using game::LevelState;
using save_test::LogRecorder;
using save_test::Tagged;

class ObjLevelsTest : public save_test::SaveTest {
 protected:
  // The levels inside the save singleton's record, already filled from the fixture's three table
  // rows with 3010101 as the current level. Tests of passing use these because the file written is
  // the whole player record, not a lone list.
  game::ObjLevels& LoadedLevels() { return game::GameSaver::Instance().Record().levels; }
  bool MainCopyExists() const {
    return fs::exists(DataFile(game::GameSaverConstant::g_identifier));
  }
};

TEST_F(ObjLevelsTest, InitSetsTheFirstLevelAndCreatesLockedRecordsInTableOrder) {
  // The rows are deliberately out of numeric order, so a list sorted by id would fail the checks
  // on the first two records.
  WriteTables({}, {{3010103, 0}, {3010101, 3010102}, {3010102, 3010103}});
  LogRecorder log;
  game::ObjLevels levels;
  levels.Init();
  EXPECT_EQ(levels.currentLevelID, game::GameConsts::LevelFirst);
  ASSERT_EQ(levels.levels.size(), 3u);
  EXPECT_EQ(levels.levels[0].levelID, 3010103);
  EXPECT_EQ(levels.levels[1].levelID, 3010101);
  for (const auto& record : levels.levels) EXPECT_EQ(record.levelState, LevelState::Lock);
  ASSERT_FALSE(Tagged(log).empty());
  EXPECT_EQ(Tagged(log).front(), "[Brenvo] 根据levels数据表创建关卡数据");
}

TEST_F(ObjLevelsTest, InitKeepsASetCurrentLevelAndExistingRecords) {
  game::ObjLevels levels;
  levels.currentLevelID = 3010102;
  // The reference is used up before Init, which adds two more records to the same list; afterwards
  // the record is looked up again by id.
  auto& kept = levels.CreateLevel(3010102);
  kept.levelState = LevelState::Passed;
  kept.UpdateScore(9);
  levels.Init();
  EXPECT_EQ(levels.currentLevelID, 3010102);
  ASSERT_EQ(levels.levels.size(), 3u);
  EXPECT_EQ(levels.levels[0].levelID, 3010102) << "existing records keep their place";
  EXPECT_EQ(levels.GetLevel(3010102)->levelState, LevelState::Passed);
  EXPECT_EQ(levels.GetLevel(3010102)->bestScore, 9);
}

TEST_F(ObjLevelsTest, CreateLevelReturnsTheExistingRecordAndLogsTheRefusal) {
  LogRecorder log;
  game::ObjLevels levels;
  auto& first = levels.CreateLevel(5);
  first.score = 4;
  auto& again = levels.CreateLevel(5);
  // Equal addresses show that the second call returned the stored record itself and not a copy or
  // a fresh one.
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(levels.levels.size(), 1u);
  EXPECT_EQ(Tagged(log), (std::vector<std::string>{
                             "[Brenvo] 创建关卡 id=5",
                             "[Brenvo] 创建关卡成功 id=5",
                             "[Brenvo] 创建关卡 id=5",
                             "[Brenvo] 创建关卡失败 已经存在 id=5",
                         }));
  EXPECT_EQ(levels.GetLevel(6), nullptr);
}

TEST_F(ObjLevelsTest, PassingALevelWithANextOneUnlocksItMakesItCurrentAndSaves) {
  auto& levels = LoadedLevels();
  ASSERT_FALSE(MainCopyExists());
  EXPECT_TRUE(levels.LevelPassed(0));
  EXPECT_EQ(levels.GetLevel(3010101)->levelState, LevelState::Passed);
  EXPECT_EQ(levels.GetLevel(3010101)->score, 0);
  EXPECT_EQ(levels.GetLevel(3010102)->levelState, LevelState::Unlock);
  EXPECT_EQ(levels.currentLevelID, 3010102);

  auto saved = engine::SavePackage::Load<game::ObjPlayer>(game::GameSaverConstant::g_identifier);
  // Both layers of the result must hold a value before the record inside is reached.
  ASSERT_TRUE(saved && *saved) << saved.error();
  EXPECT_EQ((*saved)->levels.currentLevelID, 3010102);
  EXPECT_TRUE(fs::exists(DataFile(game::GameSaverConstant::g_identifierBackUp)));
}

TEST_F(ObjLevelsTest, PassingAPassedLevelAgainUnlocksTheNextOneAgain) {
  auto& levels = LoadedLevels();
  // The next level's state is overwritten without regard to what it was, so Passed goes back to
  // Unlock. The score of 2 replaces the last score of 7 but not the best.
  levels.GetLevel(3010102)->levelState = LevelState::Passed;
  levels.GetLevel(3010101)->UpdateScore(7);
  EXPECT_TRUE(levels.LevelPassed(2));
  EXPECT_EQ(levels.GetLevel(3010101)->score, 2);
  EXPECT_EQ(levels.GetLevel(3010101)->bestScore, 7);
  EXPECT_EQ(levels.GetLevel(3010102)->levelState, LevelState::Unlock);
}

TEST_F(ObjLevelsTest, PassingTheLastLevelKeepsItCurrentAndWritesNothing) {
  auto& levels = LoadedLevels();
  // The table row of 3010103 has 0 as its next level, which marks the end. The call still returns
  // true, so true does not mean that a save was written.
  levels.currentLevelID = 3010103;
  LogRecorder log;
  EXPECT_TRUE(levels.LevelPassed(0));
  EXPECT_EQ(levels.currentLevelID, 3010103);
  EXPECT_EQ(levels.GetLevel(3010103)->levelState, LevelState::Passed);
  EXPECT_TRUE(log.Contains("[Brenvo] 这是最后一关 3010103"));
  EXPECT_FALSE(MainCopyExists());
}

TEST_F(ObjLevelsTest, PassingWithoutARecordOfTheCurrentLevelChangesNothing) {
  auto& levels = LoadedLevels();
  // No record has id 999, so the call returns false before it touches a score, a state or the
  // file.
  levels.currentLevelID = 999;
  EXPECT_FALSE(levels.LevelPassed(5));
  EXPECT_EQ(levels.currentLevelID, 999);
  for (const auto& record : levels.levels) EXPECT_EQ(record.levelState, LevelState::Lock);
  EXPECT_FALSE(MainCopyExists());
}

TEST_F(ObjLevelsTest, ANextLevelWithoutARecordStillSavesButStaysOnTheLevel) {
  // The table names a next level the save has no record of (it was never initialised).
  auto& levels = LoadedLevels();
  // Index 1 is 3010102 because the records follow the table's order.
  levels.levels.erase(levels.levels.begin() + 1);  // drop 3010102's record
  EXPECT_TRUE(levels.LevelPassed(0));
  EXPECT_EQ(levels.currentLevelID, 3010101);
  EXPECT_TRUE(MainCopyExists());
}

TEST_F(ObjLevelsTest, ALevelNoLongerInTheTableIsPassedWithAnErrorAndNoSave) {
  auto& levels = LoadedLevels();
  // The record exists but the table has no row for it. The state is set before the row is looked
  // up, so Passed stays in memory although nothing is written.
  levels.CreateLevel(3019999);
  levels.currentLevelID = 3019999;
  LogRecorder log;
  EXPECT_TRUE(levels.LevelPassed(1));
  EXPECT_EQ(levels.GetLevel(3019999)->levelState, LevelState::Passed);
  EXPECT_EQ(levels.currentLevelID, 3019999);
  ASSERT_EQ(log.Unstamped(engine::LogType::Error).size(), 1u);
  EXPECT_NE(log.Unstamped(engine::LogType::Error)[0].find("3019999"), std::string::npos);
  EXPECT_FALSE(MainCopyExists());
}

TEST_F(ObjLevelsTest, SaveFieldsAreTheListThenTheCurrentLevel) {
  game::ObjLevels levels;
  levels.CreateLevel(1).levelState = LevelState::Unlock;
  levels.currentLevelID = 1;
  EXPECT_EQ(engine::ToSaveJson(levels).dump(),
            R"({"levels":[{"levelID":1,"score":0,"bestScore":0,"levelState":1}],)"
            R"("currentLevelID":1})");
}

}  // namespace
