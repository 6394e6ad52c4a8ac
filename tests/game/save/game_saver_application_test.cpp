/*
 * Checks when progress reaches the disk as the runtime passes pause and quit notifications to a
 * component placed in a scene. Each fixture test starts from a reset runtime with that one
 * component, sends a notification, then looks at the two save files and the tagged log lines. The
 * record lives in a shared saver, so whether it was read before the notification decides whether
 * anything is written. The final test stands apart and creates the component through the registry
 * by its name.
 */
#include "game/save/game_saver_application.h"

#include <gtest/gtest.h>

#include "engine/assets/save_package.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "game/save/game_saver_constant.h"
#include "save_test_support.h"

namespace {

namespace fs = std::filesystem;
using game::GameSaver;
using game::GameSaverConstant;
using save_test::LogRecorder;
using save_test::Tagged;

// A scene object carrying the component, notified through the runtime as the platform would.
class GameSaverApplicationTest : public save_test::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    engine::Runtime::Reset();
    engine::Scenes().CreateScene("Start");
    engine::GameObject::Create("_AppObject")->AddComponent<game::GameSaverApplication>();
  }
  void TearDown() override {
    engine::Runtime::Reset();
    SaveTest::TearDown();
  }
  bool BothCopiesExist() const {
    return fs::exists(DataFile(GameSaverConstant::g_identifier)) &&
           fs::exists(DataFile(GameSaverConstant::g_identifierBackUp));
  }
  // Keeps the lines containing 游戏 (game), which the pause and quit lines have and the storage
  // lines, such as 保存备份存档成功, do not.
  std::vector<std::string> AppLines(const LogRecorder& log) const {
    std::vector<std::string> out;
    for (const auto& line : Tagged(log))
      if (line.find("游戏") != std::string::npos) out.push_back(line);
    return out;
  }
};

TEST_F(GameSaverApplicationTest, PausingWritesBothCopiesAndResumingWritesNothing) {
  // Without this load the pause would write nothing, as
  // PausingBeforeTheRecordWasLoadedWritesNothing shows.
  GameSaver::Instance().Load();
  LogRecorder log;
  engine::Runtime::Instance().SendApplicationPause(true);
  EXPECT_TRUE(BothCopiesExist());
  EXPECT_EQ(AppLines(log), (std::vector<std::string>{
                               "[Brenvo] 开始游戏暂停存档...... focus =True",
                               "[Brenvo] 游戏暂停存档结束. focus =True",
                           }));
  EXPECT_TRUE(log.Contains("[Brenvo] 保存备份存档成功"));

  // Both files are removed so that a write on resume would show up as a file that is there again.
  fs::remove(DataFile(GameSaverConstant::g_identifier));
  fs::remove(DataFile(GameSaverConstant::g_identifierBackUp));
  log.Clear();
  engine::Runtime::Instance().SendApplicationPause(false);
  // The whole tagged log is compared here, so a single storage line during the resume would fail
  // the test.
  EXPECT_EQ(Tagged(log), (std::vector<std::string>{
                             "[Brenvo] 开始游戏暂停存档...... focus =False",
                             "[Brenvo] 游戏暂停存档失败. focus =False",
                         }));
  EXPECT_FALSE(fs::exists(DataFile(GameSaverConstant::g_identifier)));
}

TEST_F(GameSaverApplicationTest, QuittingWritesBothCopies) {
  // Record() loads on first use, so no separate Load() is needed. The count 31 is set only in
  // memory and can reach the file only through the quit.
  GameSaver::Instance().Record().bag.GetItem(2010101)->count = 31;
  LogRecorder log;
  engine::Runtime::Instance().SendApplicationQuit();
  ASSERT_TRUE(BothCopiesExist());
  EXPECT_EQ(AppLines(log), (std::vector<std::string>{"[Brenvo] 开始游戏退出存档......",
                                                     "[Brenvo] 游戏退出存档结束."}));
  auto saved = engine::SavePackage::Load<game::ObjPlayer>(GameSaverConstant::g_identifierBackUp);
  ASSERT_TRUE(saved && *saved) << saved.error();
  EXPECT_EQ((*saved)->bag.GetItem(2010101)->count, 31);
}

TEST_F(GameSaverApplicationTest, PausingBeforeTheRecordWasLoadedWritesNothing) {
  LogRecorder log;
  engine::Runtime::Instance().SendApplicationPause(true);
  EXPECT_FALSE(fs::exists(DataFile(GameSaverConstant::g_identifier)));
  // A save that stops early adds no line of its own, and the pause must not trigger the load
  // either.
  EXPECT_EQ(Tagged(log).size(), 2u) << "only the two pause lines";
  EXPECT_FALSE(GameSaver::Instance().AlreadyLoaded());
}

TEST_F(GameSaverApplicationTest, PassingTheLastLevelIsWrittenByTheNextPause) {
  auto& levels = GameSaver::Instance().Record().levels;
  levels.currentLevelID = 3010103;
  // Passing a level changes the record in memory only; the file appears with the pause that
  // follows.
  EXPECT_TRUE(levels.LevelPassed(0));
  EXPECT_FALSE(fs::exists(DataFile(GameSaverConstant::g_identifier)));
  engine::Runtime::Instance().SendApplicationPause(true);
  auto saved = engine::SavePackage::Load<game::ObjPlayer>(GameSaverConstant::g_identifier);
  ASSERT_TRUE(saved && *saved) << saved.error();
  EXPECT_EQ((*saved)->levels.GetLevel(3010103)->levelState, game::LevelState::Passed);
}

TEST(GameSaverApplicationRegistry, SceneFilesCanPlaceTheComponent) {
  // Registered twice on purpose: the lookup and creation below must still work after a repeated
  // call.
  game::RegisterSaveComponents();
  game::RegisterSaveComponents();
  const engine::ComponentType* type =
      engine::ComponentRegistry::Instance().Find("GameSaverApplication");
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(type->fields.empty());
  auto component = engine::ComponentRegistry::Instance().Create(*type);
  EXPECT_NE(dynamic_cast<game::GameSaverApplication*>(component.get()), nullptr);
}

}  // namespace
