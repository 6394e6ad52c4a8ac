// The UI scene as shipped: which panels show on each game-state event, the panels' buttons, the
// debug menu and its level list, the resource counter, the screen-shape toggle and the camera.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/find.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/graphics/camera.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_level_manager.h"
#include "game/flow/scene_change_controller.h"
#include "game/flow/shell_test_base.h"
#include "game/flow/ui_state.h"
#include "game/gameplay/carry/joy_stick.h"
#include "game/save/game_saver.h"
#include "game/save/game_saver_storage.h"
#include "game/ui/ui_debug.h"
#include "game/ui/ui_debug_level.h"
#include "game/ui/ui_debug_playing.h"
#include "game/ui/ui_game_panels.h"
#include "game/ui/ui_game_resource.h"

namespace {

// Tests look panels up by type each time and use the result unchecked, so the type must be present
// in the loaded scenes.
template <class T>
T* Find() {
  return engine::FindObjectOfType<T>(true);
}

// The UI scene loaded beside an empty level; the test tools are there in tester mode only.
class UiSceneTest : public shell_test::ShellTest {
 protected:
  void LoadUi(bool testerMode) {
    wasTesterMode_ = engine::Application::isTesterMode();
    engine::Application::SetTesterMode(testerMode);
    engine::Screen::SetSize(1080, 1920);
    engine::Scenes().CreateScene("Level");
    mainCamera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    mainCamera->gameObject()->SetTag("MainCamera");
    ASSERT_TRUE(engine::Scenes().LoadScene("GameUI", engine::LoadSceneMode::Additive));
    Frames(2);  // panels register before their first frame; the level list's old rows go
    controller = game::GameController::Instance();
  }
  void TearDown() override {
    engine::Application::SetTesterMode(wasTesterMode_);
    ShellTest::TearDown();
  }
  // Names of the buttons and toggles a state line would list now.
  static std::vector<std::string> WidgetsListed() {
    nlohmann::ordered_json line;
    game::AppendUiState(line);
    std::vector<std::string> names;
    for (const char* list : {"buttons", "toggles"})
      for (const auto& w : line[list]) names.push_back(w["name"].get<std::string>());
    return names;
  }

  engine::Camera* mainCamera = nullptr;
  game::GameController* controller = nullptr;
  bool wasTesterMode_ = false;
};

// A player's start: the gold counter and the game's own buttons, no test tool in any state.
TEST_F(UiSceneTest, APlayersScreenShowsNoTestToolInAnyState) {
  LoadUi(false);
  using S = game::EGameState;
  struct Case {
    S state;
    std::vector<std::string> widgets;
  };
  // The two sound switches are a player's too, in every state.
  for (const Case& c :
       {Case{S::GamePrepare, {"StartButton", "ShopButton", "Sound", "Music"}},
        Case{S::GamePlaying, {"Sound", "Music"}}, Case{S::GameWin, {"Button", "Sound", "Music"}},
        Case{S::GameLose, {"Button", "Sound", "Music"}},
        Case{S::GamePrepare, {"StartButton", "ShopButton", "Sound", "Music"}},
        Case{S::Shop, {"StartButton", "ShopButton", "CloseButton", "Sound", "Music"}}}) {
    SCOPED_TRACE(game::ToString(c.state));
    controller->ChangeState(c.state);
    Frames(1);
    EXPECT_EQ(WidgetsListed(), c.widgets);
    if (c.state == S::Shop) {  // the prepare panel's buttons lie under the shop's dimming layer
      nlohmann::ordered_json line;
      game::AppendUiState(line);
      EXPECT_FALSE(line["buttons"][0]["interactable"].get<bool>());
      EXPECT_FALSE(line["buttons"][1]["interactable"].get<bool>());
      EXPECT_TRUE(line["buttons"][2]["interactable"].get<bool>());
    }
  }
  // The debug corner with its menu, the debug tools and the frame-rate readout are off.
  EXPECT_EQ(engine::FindObjectOfType<game::UIDebug>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<game::UIDebugPlaying>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<game::UIDebugInfo>(), nullptr);
  EXPECT_NE(engine::FindObjectOfType<game::UIGameResource>(), nullptr);
}

// The sound switches show the saved values, the audio follows them, the music starts, and a
// change is written to the save at once.
TEST_F(UiSceneTest, TheSoundSwitchesStartFromTheSaveAndAreKeptInIt) {
  game::GameSaver& saver = game::GameSaver::Instance();
  saver.Load();
  saver.Record().settings = {false, true};
  LoadUi(false);
  auto* sound = engine::GameObject::Find("Sound")->GetComponent<engine::Toggle>();
  auto* music = engine::GameObject::Find("Music")->GetComponent<engine::Toggle>();
  engine::Audio& audio = engine::Audio::Current();
  EXPECT_FALSE(sound->isOn());
  EXPECT_TRUE(music->isOn());
  EXPECT_TRUE(audio.EffectsMuted());
  EXPECT_FALSE(audio.MusicMuted());
  EXPECT_EQ(audio.Music(), "music");

  music->SetIsOn(false);
  sound->SetIsOn(true);
  EXPECT_TRUE(audio.MusicMuted());
  EXPECT_FALSE(audio.EffectsMuted());
  const game::ObjPlayer stored = game::GameSaverStorage::Instance().Load();
  EXPECT_TRUE(stored.settings.soundOn);
  EXPECT_FALSE(stored.settings.musicOn);
}

class UiPanelsTest : public UiSceneTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    LoadUi(true);
  }

  // Visibility of prepare, playing, win, lose, shop and the debug corner, in that order.
  static std::vector<bool> Shown() {
    // The order matters: the expected vectors in the tests are written against these positions, so
    // {1, 0, 0, 0, 0, 1} is the prepare panel with the debug corner.
    return {Find<game::UIGamePrepare>()->IsShow(), Find<game::UIGamePlaying>()->IsShow(),
            Find<game::UIGameWin>()->IsShow(),     Find<game::UIGameLose>()->IsShow(),
            Find<game::UIGameShop>()->IsShow(),    Find<game::UIDebug>()->IsShow()};
  }
  static void Press(const engine::Ref<engine::Button>& button) {
    // A failed ASSERT returns from this helper only. The test is marked as failed but carries on
    // after the call.
    ASSERT_TRUE(button);
    button->Click();
  }
  static std::string CounterText() { return Find<game::UIGameResource>()->m_count->text; }
  // Shows the playing panel: its debug tools attach their handlers before their first frame.
  void ShowPlayingTools() {
    // Changes the game state as well as the view: whatever state the test was in, it is in
    // GamePlaying afterwards.
    controller->GamePlaying();
    Frames(1);
  }
};

TEST_F(UiPanelsTest, EachStateEventShowsItsPanelAndTheShopOpensOverThePreparePanel) {
  EXPECT_EQ(Shown(), std::vector<bool>(6, false));  // every root starts hidden
  using S = game::EGameState;
  struct Case {
    S state;
    std::vector<bool> shown;
  };
  // One controller walks through all rows, so each row also checks that the panel before it has
  // gone. GamePrepare comes twice so that Shop is entered from it: the prepare panel stays up
  // beneath the shop while the debug corner goes, {1, 0, 0, 0, 1, 0}.
  for (const Case& c :
       {Case{S::GamePrepare, {1, 0, 0, 0, 0, 1}}, Case{S::GamePlaying, {0, 1, 0, 0, 0, 0}},
        Case{S::GameWin, {0, 0, 1, 0, 0, 0}}, Case{S::GameLose, {0, 0, 0, 1, 0, 0}},
        Case{S::GamePrepare, {1, 0, 0, 0, 0, 1}}, Case{S::Shop, {1, 0, 0, 0, 1, 0}}}) {
    SCOPED_TRACE(game::ToString(c.state));
    controller->ChangeState(c.state);
    EXPECT_EQ(Shown(), c.shown);
  }
  // The debug corner counts as shown while the menu behind its button is still closed.
  EXPECT_FALSE(Find<game::UIDebug>()->m_debugPanel->activeSelf());
  EXPECT_FALSE(Find<game::UIDebugInfo>()->IsShow());
}

TEST_F(UiPanelsTest, ThePanelsButtonsDriveTheStateMachine) {
  controller->GamePrepare();
  Press(Find<game::UIGamePrepare>()->m_shopBtn);
  EXPECT_EQ(controller->GameState(), game::EGameState::Shop);
  // Closing the shop goes back through GamePrepare, which also brings the debug corner back.
  Press(Find<game::UIGameShop>()->m_closeBtn);
  EXPECT_EQ(controller->GameState(), game::EGameState::GamePrepare);
  EXPECT_EQ(Shown(), (std::vector<bool>{1, 0, 0, 0, 0, 1}));

  Press(Find<game::UIGamePrepare>()->m_startBtn);
  EXPECT_EQ(controller->GameState(), game::EGameState::GamePlaying);
  EXPECT_EQ(Shown(), (std::vector<bool>{0, 1, 0, 0, 0, 0}));
  Press(Find<game::UIGamePlaying>()->m_loseBtn);
  EXPECT_EQ(controller->GameState(), game::EGameState::GameLose);
  // Goes from the lose state back to playing, because the debug win button belongs to the playing
  // tools and does nothing until their handlers are attached.
  ShowPlayingTools();
  Press(Find<game::UIDebugPlaying>()->m_winBtn);
  EXPECT_EQ(controller->GameState(), game::EGameState::GameWin);

  // Next level: the save moves on and the change to the next level starts.
  game::GameSaver::Instance().Load();
  Press(Find<game::UIGameWin>()->m_nextBtn);
  Press(Find<game::UIGameWin>()->m_nextBtn);  // a double tap passes the level once
  // The level table runs 3010101, 3010102, 3010103, so a second tap that counted would show here
  // as 3010103.
  EXPECT_EQ(game::GameSaver::Instance().Record().levels.currentLevelID, 3010102);
  EXPECT_EQ(game::GameLevelManager::Instance()->CurrentLevel()->ID, 3010102);
  EXPECT_TRUE(game::SceneChangeController::Instance()->IsChanging());
}

TEST_F(UiPanelsTest, TheResourceCounterFollowsTheCoinButtons) {
  const auto* counter = Find<game::UIGameResource>();
  EXPECT_EQ(counter->m_icon->spriteAtlas, "ItemIcons");
  EXPECT_EQ(counter->m_icon->sprite, "icon_coin");
  EXPECT_EQ(CounterText(), "0");
  ShowPlayingTools();
  const auto* playing = Find<game::UIGamePlaying>();
  struct Case {
    engine::Ref<engine::Button> button;
    const char* shown;
  };
  // The rows share one running total: 0 + 2000 = 2000, then 2000 - 500 = 1500, then 1500 + 1000 =
  // 2500. Their order cannot be changed without new numbers.
  for (const Case& c : {Case{playing->m_addCoinBtn, "2000"}, Case{playing->m_reduceCoinBtn, "1500"},
                        Case{Find<game::UIDebugPlaying>()->m_addCoinBtn, "2500"}}) {
    Press(c.button);
    EXPECT_EQ(CounterText(), c.shown);
  }
  // Below 500 the reduce button is refused and the count stays.
  for (int i = 0; i < 5; ++i) Press(playing->m_reduceCoinBtn);
  EXPECT_EQ(CounterText(), "0");
  // The bag still holds an entry for the item at count 0, so the label and the stored count can be
  // compared.
  EXPECT_EQ(game::GameSaver::Instance().Record().bag.GetItem(2010101)->count, 0);
}

TEST_F(UiPanelsTest, TheDebugMenuOpensAndClosesAndListsTheLevelTable) {
  controller->GamePrepare();
  const auto* debug = Find<game::UIDebug>();
  Press(debug->m_debugBtn);
  EXPECT_TRUE(debug->m_debugPanel->activeSelf());
  Press(debug->m_debugBtn);
  EXPECT_FALSE(debug->m_debugPanel->activeSelf());
  // The third press leaves the menu open again, which the list needs in order to get its first
  // frame.
  Press(debug->m_debugBtn);
  Frames(2);  // the list is built before its first frame, the template's stand-ins go after it

  const auto* list = Find<game::UIDebugLevel>();
  EXPECT_EQ(list->m_curLevelName->text, "无");
  std::vector<std::pair<std::int32_t, std::string>> rows;
  std::vector<float> heights;
  // Rows are read in child order, so the comparison below checks the number of rows, their order
  // and their names at once.
  for (std::size_t i = 0; i < list->m_levelParent->childCount(); ++i) {
    auto* item =
        list->m_levelParent->GetChild(i)->gameObject()->GetComponent<game::UIDebugLevelItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->gameObject()->activeSelf());
    rows.emplace_back(item->m_levelid, item->m_txt->text);
    heights.push_back(item->GetComponent<engine::RectTransform>()->anchoredPosition().y);
  }
  EXPECT_EQ(rows, (std::vector<std::pair<std::int32_t, std::string>>{
                      {3010101, "First"}, {3010102, "Second"}, {3010103, "Third"}}));
  // Asserted before the elements are indexed.
  ASSERT_EQ(heights.size(), 3u);
  EXPECT_GT(heights[0], heights[1]);  // stacked downwards, not on top of each other
  EXPECT_GT(heights[1], heights[2]);

  // A row jumps to its level: the save's current level (in memory) and a change to it.
  list->m_levelParent->GetChild(2)
      ->gameObject()
      ->GetComponent<game::UIDebugLevelItem>()
      ->m_btn->Click();
  // Child 2 is the third row, hence the third id of the table.
  EXPECT_EQ(game::GameSaver::Instance().Record().levels.currentLevelID, 3010103);
  EXPECT_EQ(game::GameLevelManager::Instance()->GetCurLevelName(), "Third");
  EXPECT_TRUE(game::SceneChangeController::Instance()->IsChanging());
}

TEST_F(UiPanelsTest, TheScreenShapeToggleLetterboxesEveryCameraAndASecondPressRestoresThem) {
  ShowPlayingTools();
  const auto* tools = Find<game::UIDebugPlaying>();
  std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
  // Both cameras are collected before the toggle is touched, and the same pointers are checked
  // again after the second press.
  ASSERT_EQ(cameras.size(), 2u);  // the level's and the UI's
  tools->m_screenScaleTog->SetIsOn(true);
  for (const engine::Camera* camera : cameras) {
    EXPECT_FLOAT_EQ(camera->rect.x, 0.0f);
    // The picture keeps the full width and 0.703125 of the height: 1920 * 0.703125 = 1350 pixels.
    // The rest is split evenly above and below, (1 - 0.703125) / 2 = 0.1484375, which is 285
    // pixels on each side.
    EXPECT_FLOAT_EQ(camera->rect.y, 0.1484375f);
    EXPECT_FLOAT_EQ(camera->rect.width, 1.0f);
    EXPECT_FLOAT_EQ(camera->rect.height, 0.703125f);
  }
  tools->m_screenScaleTog->SetIsOn(false);
  for (const engine::Camera* camera : cameras) {
    // Back to the full screen: no offset and the whole height.
    EXPECT_FLOAT_EQ(camera->rect.y, 0.0f);
    EXPECT_FLOAT_EQ(camera->rect.height, 1.0f);
  }
}

TEST_F(UiPanelsTest, TheInfoToggleShowsTheFrameRateAndTheUiCameraDrawsOverTheMainCamera) {
  ShowPlayingTools();
  const auto* tools = Find<game::UIDebugPlaying>();
  auto* info = Find<game::UIDebugInfo>();
  tools->m_showInfoTog->SetIsOn(true);
  EXPECT_TRUE(info->IsShow());
  // Gives the counter thirty frames to measure; the accepted band runs from 57.5 to 62.5.
  Frames(30);
  EXPECT_NEAR(info->m_fps, 60.0f, 2.5f);
  // "{}" prints a float in its shortest exact form, so the label must show the measured value
  // without rounding it.
  EXPECT_EQ(info->m_fpsTxt->text, fmt::format("{}", info->m_fps));
  tools->m_showInfoTog->SetIsOn(false);
  EXPECT_FALSE(info->IsShow());

  // Exactly one entry: the UI camera has to join the stack once, and the size must hold before
  // element 0 is read.
  ASSERT_EQ(mainCamera->cameraStack.size(), 1u);
  const engine::Camera* ui = mainCamera->cameraStack[0].Get();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->gameObject()->name(), "UICamera");
  EXPECT_EQ(ui->renderType, engine::CameraRenderType::Overlay);
}

}  // namespace

namespace {

TEST_F(UiPanelsTest, TheJoystickToggleStartsFromTheJoystickAndSwitchesItOffAndOn) {
  // Makes "Level" the active scene before the stick is created, so that the stick belongs to the
  // level and not to the UI scene.
  engine::Scenes().SetActiveScene(engine::Scenes().GetSceneByName("Level"));
  auto* stick = engine::GameObject::Create("JoyStick")->AddComponent<game::JoyStick>();
  Frames(1);
  // The stick must be up before the tools are shown, since the toggle takes its starting position
  // from it.
  ASSERT_TRUE(stick->Initialized());
  ShowPlayingTools();
  engine::Toggle* toggle = Find<game::UIDebugPlaying>()->m_joystickTog.Get();
  EXPECT_TRUE(toggle->isOn());
  toggle->SetIsOn(false);
  // Switching off does two things, ending the stick's initialised state and deactivating its
  // object; switching on has to bring the stick back from there.
  EXPECT_FALSE(stick->Initialized());
  EXPECT_FALSE(stick->gameObject()->activeSelf());
  toggle->SetIsOn(true);
  EXPECT_TRUE(stick->Initialized());
}

}  // namespace
