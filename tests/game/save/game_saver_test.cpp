// The save flows of a run: first run, fallback to the backup, both copies bad, saving before
// anything was loaded, and the once-per-run load.
#include "game/save/game_saver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "engine/assets/save_package.h"
#include "engine/core/run_faults.h"
#include "game/framework/game_notice.h"
#include "game/save/game_consts.h"
#include "game/save/game_saver_constant.h"
#include "game/save/game_saver_storage.h"
#include "save_test_support.h"

namespace {

namespace fs = std::filesystem;
using game::GameSaver;
using game::GameSaverConstant;
using save_test::LogRecorder;
using save_test::ReadBytes;
using save_test::Tagged;
using save_test::WriteBytes;

// Plays several runs in one process: after NewRun() the next Record() loads from disk again. Tests
// therefore prepare the files, start a run and compare what Record() returns, what was logged and
// what lies in the folder.
class GameSaverTest : public save_test::SaveTest {
 protected:
  std::string MainPath() const { return DataFile(GameSaverConstant::g_identifier).string(); }
  std::string BackupPath() const {
    return DataFile(GameSaverConstant::g_identifierBackUp).string();
  }
  // Writes both copies holding `coins` coins, as an earlier run would have.
  void WriteEarlierRun(std::int32_t coins) {
    // Record() has to come before Save(), because a save with no loaded record writes nothing.
    // NewRun() then makes the next access read the files just written.
    GameSaver::Instance().Record().bag.GetItem(game::GameConsts::Coin)->count = coins;
    GameSaver::Instance().Save();
    NewRun();
  }
  // The load lines of the log (those of the save storage, without the table walk of Init).
  static std::vector<std::string> StorageLines(const LogRecorder& log) {
    std::vector<std::string> out;
    for (const auto& line : Tagged(log))
      if (line.find("存档") != std::string::npos) out.push_back(line);
    return out;
  }
  // The first call in a run also performs the load, so a test that checks the load lines creates
  // its LogRecorder before calling this.
  std::int32_t Coins() {
    return GameSaver::Instance().Record().bag.GetItem(game::GameConsts::Coin)->count;
  }
};

TEST_F(GameSaverTest, FirstRunMakesANewRecordAndWritesNothing) {
  LogRecorder log;
  game::ObjPlayer& record = GameSaver::Instance().Record();

  const std::string path = MainPath();
  EXPECT_EQ(StorageLines(log), (std::vector<std::string>{
                                   "[Brenvo] 开始初始化存档数据，保存存档路径为:" + path,
                                   "[Brenvo] 初始化存档数据完成，保存存档路径为:" + path,
                                   "[Brenvo] 开始加载存档......",
                                   "[Brenvo] 没有存档，创建一份新的存档",
                                   "[Brenvo] 加载存档结束.",
                               }));
  // Finding no save at all is the normal start of a first run and must not be logged as an error.
  EXPECT_TRUE(log.Unstamped(engine::LogType::Error).empty());

  EXPECT_EQ(record.name, "Player");
  EXPECT_EQ(record.levels.currentLevelID, 3010101);
  ASSERT_EQ(record.bag.items.size(), 2u);
  EXPECT_EQ(record.bag.GetItem(2010101)->count, 100);
  EXPECT_EQ(record.bag.GetItem(2010102)->count, 5);
  ASSERT_EQ(record.levels.levels.size(), 3u);
  for (const auto& level : record.levels.levels)
    EXPECT_EQ(level.levelState, game::LevelState::Lock);
  // The time stamp is now, in Unix milliseconds.
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  // The stamp is stored as text, hence the conversion; the tolerance of 60,000 ms allows one
  // minute between making the record and this check.
  EXPECT_NEAR(static_cast<double>(std::stoll(record.saveTimeStamp)), static_cast<double>(now),
              60'000.0);
  // The new record exists in memory only, and no file appears before the first save.
  EXPECT_FALSE(fs::exists(MainPath()));
  EXPECT_FALSE(fs::exists(BackupPath()));
}

TEST_F(GameSaverTest, LoadsOncePerRun) {
  game::ObjPlayer* first = &GameSaver::Instance().Record();
  first->bag.GetItem(game::GameConsts::Coin)->count = 55;
  // If Load() read the disk again, these bytes would cause failure lines in the log and the 55
  // coins would be lost.
  WriteBytes(MainPath(), "written by someone else meanwhile");
  LogRecorder log;
  GameSaver::Instance().Load();
  EXPECT_EQ(&GameSaver::Instance().Record(), first);
  EXPECT_EQ(Coins(), 55);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(GameSaverTest, AGoodMainCopyIsLoadedAndBroughtInLineWithTheTables) {
  WriteEarlierRun(4321);
  // The tables grow after the save was written: the file knows two items and three levels, the
  // tables now list item 2010103 and level 3010104 as well.
  WriteTables({{2010101, 100}, {2010102, 5}, {2010103, 9}},
              {{3010101, 3010102}, {3010102, 3010103}, {3010103, 3010104}, {3010104, 0}});
  LogRecorder log;
  // The saved count wins over the table's 100; only entries missing from the save are filled from
  // the tables.
  EXPECT_EQ(Coins(), 4321);
  auto lines = StorageLines(log);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[Brenvo] 加载主存档成功"), lines.end());
  auto& record = GameSaver::Instance().Record();
  EXPECT_EQ(record.bag.GetItem(2010103)->count, 9)
      << "an item new to the table starts at INIT_COUNT";
  EXPECT_EQ(record.bag.GetItem(2010102)->count, 5);
  EXPECT_NE(record.levels.GetLevel(3010104), nullptr);
  EXPECT_TRUE(log.Unstamped(engine::LogType::Error).empty());
}

TEST_F(GameSaverTest, ACorruptMainCopyFallsBackToTheBackupAndTheNextSaveRewritesBoth) {
  WriteEarlierRun(777);
  WriteBytes(MainPath(), "IFS1:damaged");
  LogRecorder log;
  EXPECT_EQ(Coins(), 777);
  EXPECT_EQ(ReadBytes(MainPath()), "IFS1:damaged") << "loading leaves the bad copy alone";

  auto lines = StorageLines(log);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[3].rfind("[Brenvo] 加载主存档失败:" + MainPath() + ": ", 0), 0u) << lines[3];
  EXPECT_EQ(lines[4], "[Brenvo] 加载备份存档成功");
  EXPECT_EQ(lines[5], "[Brenvo] 加载存档结束.");
  ASSERT_FALSE(log.Unstamped(engine::LogType::Error).empty());

  GameSaver::Instance().Record().bag.GetItem(game::GameConsts::Coin)->count = 778;
  GameSaver::Instance().Save();
  for (const std::string& id :
       {GameSaverConstant::g_identifier, GameSaverConstant::g_identifierBackUp}) {
    auto copy = engine::SavePackage::Load<game::ObjPlayer>(id);
    ASSERT_TRUE(copy && *copy) << copy.error();
    EXPECT_EQ((*copy)->bag.GetItem(game::GameConsts::Coin)->count, 778);
  }
  // With a good backup, the bad main copy is moved aside by the save rather than by the load, just
  // before its place is needed for the new file.
  EXPECT_EQ(ReadBytes(MainPath() + game::GameSaverStorage::kUnreadableSuffix), "IFS1:damaged");
}

TEST_F(GameSaverTest, BothCopiesCorruptGiveANewRecordAndTheBadCopiesAreKept) {
  WriteEarlierRun(900);
  std::string mainBytes = ReadBytes(MainPath());
  // Flipping one bit in the middle keeps the file's length and every other byte, so the load has
  // to notice a change in the content itself.
  mainBytes[mainBytes.size() / 2] ^= 0x01;
  WriteBytes(MainPath(), mainBytes);
  // Plain JSON must be refused as a save even though it is well formed.
  WriteBytes(BackupPath(), "{\"name\":\"edited by hand\"}");
  LogRecorder log;
  EXPECT_EQ(Coins(), 100) << "a new record starts at INIT_COUNT";

  auto lines = StorageLines(log);
  // Three opening lines, one failure for each copy and the closing line make six. The reset
  // message is in English without 存档, so StorageLines leaves it out.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3].rfind("[Brenvo] 加载主存档失败:" + MainPath() + ": ", 0), 0u);
  EXPECT_EQ(lines[4].rfind("[Brenvo] 加载备份存档失败:" + BackupPath() + ": ", 0), 0u);
  EXPECT_EQ(lines[5], "[Brenvo] 加载存档结束.");
  // In place of the new-save line, one error line says that progress was reset, why, and where
  // the copies that could not be read now lie; they are moved aside at once.
  const std::string folder = fs::path(MainPath()).parent_path().string();
  const std::string reset = log.Unstamped(engine::LogType::Error).back();
  EXPECT_EQ(reset.rfind("[Brenvo] progress was reset: the save could not be read (", 0), 0u)
      << reset;
  EXPECT_NE(reset.find("the copies are kept as SaveData_1.unreadable and "
                       "SaveData_1_BackUp.unreadable in " + folder),
            std::string::npos)
      << reset;
  EXPECT_FALSE(log.Contains("[Brenvo] 没有存档，创建一份新的存档"));
  EXPECT_FALSE(fs::exists(MainPath()));

  // Saving the new record must not overwrite the copies kept aside, so their bytes are compared
  // after it.
  GameSaver::Instance().Save();
  EXPECT_EQ(ReadBytes(MainPath() + ".unreadable"), mainBytes);
  EXPECT_EQ(ReadBytes(BackupPath() + ".unreadable"), "{\"name\":\"edited by hand\"}");
  EXPECT_TRUE(engine::SavePackage::Load<game::ObjPlayer>(GameSaverConstant::g_identifier).ValueOr(std::nullopt));
}

TEST_F(GameSaverTest, EveryUnreadableCopyOfEveryRunIsKept) {
  WriteEarlierRun(900);
  std::vector<std::string> damaged;
  // Run 0 moves its damaged main copy to .unreadable and writes a good one. Run 1 finds that name
  // taken and uses .unreadable.2, and run 2 uses .unreadable.3, so no earlier copy is replaced.
  for (int run = 0; run < 3; ++run) {
    std::string bytes = "IFS1:damaged in run " + std::to_string(run);
    WriteBytes(MainPath(), bytes);
    damaged.push_back(bytes);
    NewRun();
    EXPECT_EQ(Coins(), 900) << "the backup still holds the progress";
    GameSaver::Instance().Save();
  }
  EXPECT_EQ(ReadBytes(MainPath() + ".unreadable"), damaged[0]);
  EXPECT_EQ(ReadBytes(MainPath() + ".unreadable.2"), damaged[1]);
  EXPECT_EQ(ReadBytes(MainPath() + ".unreadable.3"), damaged[2]);
}

TEST_F(GameSaverTest, LoadingRemovesWhatInterruptedWritesLeftBehind) {
  WriteEarlierRun(250);
  const fs::path folder = fs::path(MainPath()).parent_path();
  // SaveData_1 is also the beginning of SaveData_1_BackUp. The expected count of 1 for each name
  // shows that cleaning up after the main copy does not also take the backup's leftovers.
  WriteBytes(folder / ".SaveData_1.tmp-Ab12Cd", "half a wri");
  WriteBytes(folder / ".SaveData_1_BackUp.tmp-Zz99yY", "half");
  // A file that is not a leftover of a save write has to survive the cleanup.
  WriteBytes(folder / "notes.txt", "mine");
  LogRecorder log;
  EXPECT_EQ(Coins(), 250);
  EXPECT_FALSE(fs::exists(folder / ".SaveData_1.tmp-Ab12Cd"));
  EXPECT_FALSE(fs::exists(folder / ".SaveData_1_BackUp.tmp-Zz99yY"));
  EXPECT_TRUE(fs::exists(folder / "notes.txt"));
  EXPECT_TRUE(log.Contains("[Brenvo] removed 1 unfinished writes of SaveData_1"));
  EXPECT_TRUE(log.Contains("[Brenvo] removed 1 unfinished writes of SaveData_1_BackUp"));
}

TEST_F(GameSaverTest, AChangedPasswordStartsAfreshButKeepsTheOldCopies) {
  WriteEarlierRun(64);
  std::string oldMain = ReadBytes(MainPath());
  // Both copies were written under the previous password, so neither can be read now and the run
  // starts from a new record.
  game::GameSaverStorage::Instance().SetPassword("changed-by-an-update");
  LogRecorder log;
  EXPECT_EQ(Coins(), 100);
  // Two lines for each of the two copies, plus one for the reset, make five.
  ASSERT_EQ(log.Unstamped(engine::LogType::Error).size(), 5u)
      << "the package's and the game's line for each copy, and the reset";
  // The password must not appear in any log line, whatever its level.
  for (const auto& line : log.Unstamped())
    EXPECT_EQ(line.find("changed-by-an-update"), std::string::npos) << line;

  GameSaver::Instance().Save();
  EXPECT_EQ(ReadBytes(MainPath() + ".unreadable"), oldMain);
  // The old password is put back to show that the kept copy is still a complete save: it loads
  // under its new name and holds the 64 coins.
  game::GameSaverStorage::Instance().SetPassword(engine::SaveSettings::kDefaultPassword);
  engine::Application::SetPersistentDataPath(root_ / "data");
  auto kept = engine::SavePackage::Load<game::ObjPlayer>(GameSaverConstant::g_identifier +
                                                         game::GameSaverStorage::kUnreadableSuffix);
  ASSERT_TRUE(kept && *kept) << kept.error();
  EXPECT_EQ((*kept)->bag.GetItem(game::GameConsts::Coin)->count, 64);
}

TEST_F(GameSaverTest, AMissingMainCopyUsesTheBackupWithoutAnError) {
  WriteEarlierRun(12);
  // A missing file is treated differently from a damaged one: the backup is used and no error is
  // logged.
  fs::remove(MainPath());
  LogRecorder log;
  EXPECT_EQ(Coins(), 12);
  EXPECT_TRUE(log.Unstamped(engine::LogType::Error).empty());
}

TEST_F(GameSaverTest, ASaveBeforeAnythingReadTheRecordWritesAndLogsNothing) {
  LogRecorder log;
  // Save() must not load the record by itself, so AlreadyLoaded() is still false afterwards.
  GameSaver::Instance().Save();
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(fs::exists(MainPath()));
  EXPECT_FALSE(fs::exists(BackupPath()));
  EXPECT_FALSE(GameSaver::Instance().AlreadyLoaded());
}

TEST_F(GameSaverTest, SaveLogsEachCopyAndStopsWhenTheMainCopyCannotBeWritten) {
  // Loaded before the recorder exists, so the log holds the lines of the save alone.
  GameSaver::Instance().Load();
  LogRecorder log;
  GameSaver::Instance().Save();
  EXPECT_EQ(Tagged(log),
            (std::vector<std::string>{"[Brenvo] 开始保存存档......", "[Brenvo] 保存主存档成功",
                                      "[Brenvo] 保存备份存档成功"}));
  std::string backupBefore = ReadBytes(BackupPath());

  // The main copy's place is taken by a folder: its write fails, the backup stays as it was.
  fs::remove(MainPath());
  fs::create_directories(MainPath());
  log.Clear();
  GameSaver::Instance().Save();
  auto tagged = Tagged(log);
  // Only the start line and the failure appear. The main copy is written first and its failure
  // ends the save, so the backup still holds the last state that was written completely.
  ASSERT_EQ(tagged.size(), 2u);
  EXPECT_EQ(tagged[1].rfind("[Brenvo] 保存主存档失败!!!!:" + MainPath() + ": ", 0), 0u)
      << tagged[1];
  EXPECT_EQ(ReadBytes(BackupPath()), backupBefore);
}

TEST_F(GameSaverTest, AFailedSaveIsToldOnScreenUntilASaveWorksAgain) {
  GameSaver::Instance().Load();
  fs::create_directories(MainPath());  // the main copy's place is taken: every write fails
  // Repeated failures must leave the notice standing, and the same text is filed in RunFaults
  // under "save".
  for (int i = 0; i < 3; ++i) GameSaver::Instance().Save();
  const std::string notice = BV::GameNotice::Current();
  EXPECT_EQ(notice.rfind("progress not saved: " + MainPath() + ": ", 0), 0u) << notice;
  EXPECT_EQ(engine::RunFaults::LineOf("save"), notice);
  EXPECT_TRUE(engine::RunFaults::AnyStanding());

  // fs::remove deletes a folder only when it is empty, so the failed saves must not have left
  // anything inside it.
  fs::remove(MainPath());  // the next save point writes again
  GameSaver::Instance().Save();
  // One successful save clears both the notice on screen and the standing fault.
  EXPECT_EQ(BV::GameNotice::Current(), "");
  EXPECT_FALSE(engine::RunFaults::AnyStanding());
  EXPECT_TRUE(engine::SavePackage::Load<game::ObjPlayer>(GameSaverConstant::g_identifier).ValueOr(std::nullopt));
}

TEST_F(GameSaverTest, AFailedBackupWriteIsReportedAfterTheMainCopyIsWritten) {
  GameSaver::Instance().Load();
  // Here the folder blocks the second write, so the main copy is already on disk when the failure
  // is logged.
  fs::create_directories(BackupPath());
  LogRecorder log;
  GameSaver::Instance().Save();
  auto tagged = Tagged(log);
  ASSERT_EQ(tagged.size(), 3u);
  EXPECT_EQ(tagged[1], "[Brenvo] 保存主存档成功");
  EXPECT_EQ(tagged[2].rfind("[Brenvo] 保存备份存档失败!!!!:" + BackupPath() + ": ", 0), 0u);
  EXPECT_TRUE(fs::is_regular_file(MainPath()));
}

TEST_F(GameSaverTest, SavingANullRecordIsRefusedWithoutTouchingFiles) {
  LogRecorder log;
  // Calls the storage directly, since GameSaver returns before reaching it when no record is
  // loaded. The start line is logged before the null check, which is why two lines are expected.
  game::GameSaverStorage::Instance().Save(nullptr);
  EXPECT_EQ(Tagged(log), (std::vector<std::string>{
                             "[Brenvo] 开始保存存档......",
                             "[Brenvo] 保存存档失败:objPlayer为空，objPlayer == null:True"}));
  EXPECT_FALSE(fs::exists(MainPath()));
}

}  // namespace
