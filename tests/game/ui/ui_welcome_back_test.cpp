// The welcome-back card over the first level: it opens with the time away and the gold waiting,
// follows a resume that adds to it, and its Collect button pays once, reports the earning to
// analytics and closes it.
#include "game/ui/ui_welcome_back.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/find.h"
#include "engine/core/scene_manager.h"
#include "engine/system/wall_clock.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_progress_keeper.h"
#include "game/flow/shell_test_base.h"
#include "game/gameplay/economy/gold_manager.h"
#include "game/save/game_saver.h"

namespace {

class UiWelcomeBackTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    engine::WallClock::SetForTests(1'800'000'000'000'000, 0);
    game::ObjLevelProgress& saved = game::GameSaver::Instance().Record().levelProgress;
    saved.StartFresh(3010101);
    saved.tracks = {{"HR", "hire", 1}};
    saved.workerGold = 600;  // a gold a second
    saved.workerMillis = 600'000;
    saved.savedAt = "1800000000000";
    saved.awaySeconds = 60;  // left waiting by an earlier run
    saved.awayGold = 60;
    ASSERT_TRUE(engine::Scenes().LoadScene(IF_SOURCE_DIR "/assets/scenes/Level1.json"));
    ASSERT_TRUE(engine::Scenes().LoadScene("GameUI", engine::LoadSceneMode::Additive));
    Frames(1);
    game::LevelProgressKeeper::Instance()->OnLevelLoaded(3010101);
    Frames(3);
    card = engine::FindObjectOfType<game::UIWelcomeBack>();
    ASSERT_NE(card, nullptr);
  }
  void TearDown() override {
    engine::WallClock::ClearForTests();
    ShellTest::TearDown();
  }
  bool Shown() const { return card->m_uiRoot->activeSelf(); }

  game::UIWelcomeBack* card = nullptr;
};

TEST_F(UiWelcomeBackTest, TheCardShowsWhatWaitsFollowsAResumeAndCollectPaysOnce) {
  ASSERT_TRUE(Shown());
  EXPECT_EQ(card->m_timeTxt->text, "Away for 00:01:00");
  EXPECT_EQ(card->m_goldTxt->text, "+60");

  engine::WallClock::AdvanceForTests(120LL * 1'000'000);  // two minutes in the background
  game::LevelProgressKeeper::Instance()->OnApplicationPause(false);
  Frames(1);
  EXPECT_EQ(card->m_timeTxt->text, "Away for 00:03:00");
  EXPECT_EQ(card->m_goldTxt->text, "+180");

  game::GoldManager* gold = game::GameManager::Instance()->GetGoldManager();
  const std::int32_t before = gold->NowMoney();
  card->m_collectBtn->onClick.Invoke();
  card->m_collectBtn->onClick.Invoke();
  const std::vector<std::string> heard = engine::Audio::Current().SoundsThisFrame();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "cash"), 1);
  Frames(1);
  EXPECT_EQ(gold->NowMoney(), before + 180);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(log.Contains("offline_earning"));
}

}  // namespace
