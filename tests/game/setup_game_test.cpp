// The start-up component: without the application object nothing starts; with it the object
// survives scene loads, the frame rate is fixed, the services start and the saved level loads.
#include "game/setup_game.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/find.h"
#include "engine/core/run_faults.h"
#include "engine/core/scene_manager.h"
#include "engine/services/service_report_log.h"
#include "game/flow/game_level_manager.h"
#include "game/flow/scene_change_controller.h"
#include "game/flow/shell_test_base.h"
#include "game/framework/game_notice.h"
#include "game/services/analytics_sdk_manager.h"
#include "game/ui/ui_notice.h"

namespace {

class SetupGameTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::Scenes().CreateScene("Start");
    engine::Application::SetTargetFrameRate(30);
  }
  std::filesystem::path Reports() const {
    return tables.DataFolder() / engine::ServiceReportLog::kFileName;
  }
};

TEST_F(SetupGameTest, WithoutTheApplicationObjectItLogsOneErrorAndStartsNothing) {
  engine::GameObject::Create("Starter")->AddComponent<game::SetupGame>();
  Frames(3);
  EXPECT_EQ(Errors(),
            std::vector<std::string>{"[Brenvo] Game Obj _AppObject is not exist! Exit this game"});
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_EQ(engine::FindObjectOfType<game::AnalyticsSDKManager>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<game::GameLevelManager>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<game::SceneChangeController>(), nullptr);
  // The player is told on screen, not left before a black one, and the run has failed.
  EXPECT_EQ(BV::GameNotice::Current(),
            "the game cannot start: the start-up object _AppObject is missing");
  const game::UINotice* notice = engine::FindObjectOfType<game::UINotice>();
  ASSERT_NE(notice, nullptr);
  ASSERT_NE(notice->m_label.Get(), nullptr);
  EXPECT_EQ(notice->m_label->text, BV::GameNotice::Current());
  EXPECT_TRUE(notice->m_bar->gameObject()->activeSelf());
  EXPECT_TRUE(engine::RunFaults::AnyStanding());
  EXPECT_FALSE(std::filesystem::exists(Reports()));
  EXPECT_EQ(game::SetupGame::AppObject(), nullptr);
}

TEST_F(SetupGameTest, WithItTheObjectSurvivesTheServicesStartAndTheSavedLevelLoads) {
  engine::GameObject* app = engine::GameObject::Create("_AppObject");
  app->AddComponent<game::SetupGame>();
  Frames(1);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(game::SetupGame::AppObject(), app);
  EXPECT_EQ(app->scene(), engine::Scenes().PersistentScene());
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_TRUE(Logged("[Brenvo] 游戏开始!!"));
  EXPECT_TRUE(std::filesystem::exists(Reports()));
  const game::GameLevelManager* levels = engine::FindObjectOfType<game::GameLevelManager>();
  ASSERT_NE(levels, nullptr);
  ASSERT_TRUE(levels->CurrentLevel());
  EXPECT_EQ(levels->CurrentLevel()->ID, 3010101);  // a new save starts on the first level
  EXPECT_TRUE(game::SceneChangeController::Instance()->IsChanging());
}

}  // namespace
