// The scene change: every step's slider value and log line in order, the callbacks at their
// steps (also when they throw), and what is loaded and active afterwards.
#include "game/flow/scene_change_controller.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/slider.h"
#include "game/flow/change_scene_loading.h"
#include "game/flow/shell_test_base.h"

namespace {

// Runs whole scene changes on small fixture scenes, stepping frames until the controller reports
// that it is done. RunChange records the slider values on the way while the callbacks append to
// calls, and the tests compare both as ordered traces. SetUp has to load Start and mark App as
// persistent before a change begins, since the change unloads the starting scene. The last test
// drives the loading screen alone, without the controller.
class SceneChangeTest : public shell_test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The asset root is shared by the whole process, so it is kept here and put back in TearDown;
    // otherwise later tests would look for their assets among these fixtures.
    previousRoot_ = engine::Assets::Root();
    engine::Assets::SetRoot(IF_TEST_DIR "/game/flow/fixtures");
    ASSERT_TRUE(engine::Scenes().LoadScene("Start"));
    engine::DontDestroyOnLoad(engine::GameObject::Find("App"));
    changer = game::SceneChangeController::Instance();
    changer->m_loadingSceneName = "Loading";
  }
  void TearDown() override {
    engine::Assets::SetRoot(previousRoot_);
    ShellTest::TearDown();
  }

  // Steps until the change is over (at most 10 s of frames), noting each new slider value.
  void RunChange() {
    changer->StartChange({"SceneA", "SceneB"});
    for (int i = 0; i < 600 && changer->IsChanging(); ++i) {
      Frames(1);
      // Frames without a loading screen are skipped and a repeated value is noted once, so the
      // list depends on the order of the steps and not on how many frames each one takes.
      if (const float* v = SliderValue(); v && (sliderValues.empty() || sliderValues.back() != *v))
        sliderValues.push_back(*v);
    }
    // A fatal assertion in a helper ends only the helper. The calling test goes on with its own
    // checks.
    ASSERT_FALSE(changer->IsChanging());
  }
  static const float* SliderValue() {
    // The returned pointer refers to this one variable, which the next call overwrites. Copy the
    // value if it must outlive that call.
    static float value = 0.0f;
    const auto* screen = engine::FindObjectOfType<game::ChangeSceneLoading>();
    if (!screen || !screen->m_loadSlider) return nullptr;
    value = screen->m_loadSlider->value();
    return &value;
  }
  static float CurrentSlider() {
    const float* v = SliderValue();
    // The change's values run from 0 to 1, so -1 in a trace means that no loading screen was
    // present.
    return v ? *v : -1.0f;
  }
  static bool Exists(const char* name) { return engine::GameObject::Find(name) != nullptr; }

  game::SceneChangeController* changer = nullptr;
  std::vector<float> sliderValues;
  std::vector<std::string> calls;

 private:
  std::filesystem::path previousRoot_;
};

TEST_F(SceneChangeTest, TheSliderAndTheLogFollowTheStepsAndTheFirstSceneEndsActive) {
  RunChange();
  EXPECT_EQ(sliderValues, (std::vector<float>{0.0f, 0.1f, 0.2f, 0.5f, 0.8f, 1.0f}));
  EXPECT_EQ(LinesStartingWith({"[lumo]", "加载新场景"}),
            (std::vector<std::string>{
                "[lumo]开始切换场景", "[lumo]加载loading场景", "[lumo]卸载资源缓存",
                "[lumo]卸载当前场景,场景数量:2", "加载新场景:2", "[lumo]准备完成场景加载",
                "[lumo]完成新场景加载:2", "[lumo]卸载loading场景", "[lumo]切换场景完成"}));
  // The loading scene's load is polled until it holds at 0.9; its unload until it is done.
  const auto polls = LinesStartingWith({"LoadingScene:"});
  // At least two lines are needed for the first and the last to be different polls, one from the
  // load and one from the unload.
  ASSERT_GE(polls.size(), 2u);
  EXPECT_EQ(polls.front(), "LoadingScene:progress:0.9,isDone:False,allowSceneActivation:False");
  EXPECT_EQ(polls.back(), "LoadingScene:progress:1,isDone:True");
  EXPECT_TRUE(Errors().empty());

  engine::SceneManager& scenes = engine::Scenes();
  ASSERT_NE(scenes.GetActiveScene(), nullptr);
  EXPECT_EQ(scenes.GetActiveScene()->name(), "SceneA");
  // SceneA and SceneB. The persistent App object does not add a scene to the count.
  EXPECT_EQ(scenes.sceneCount(), 2);
  EXPECT_EQ(scenes.GetSceneByName("Loading"), nullptr);
  EXPECT_EQ(scenes.GetSceneByName("Start"), nullptr);
  EXPECT_TRUE(Exists("App"));  // marked to survive scene loads
  EXPECT_FALSE(Exists("StartOnly"));
  EXPECT_TRUE(Exists("A"));
  EXPECT_TRUE(Exists("B"));
}

// A free function that takes the pointer as a parameter, because a coroutine keeps copies of its
// parameters in its own frame. A lambda coroutine would reach its captures through the lambda
// object, which can be gone before the routine resumes.
engine::Routine AfterTheWayOut(std::vector<std::string>* calls) {
  calls->push_back("async start");
  co_await engine::NextFrame();
  calls->push_back("async end");
}

TEST_F(SceneChangeTest, EachCallbackRunsAtItsStepAndOnlyTheMidActionStaysSet) {
  // Traces as "mid 00 0.200000": one digit each for StartOnly and A, both absent, then the slider
  // in to_string's six decimals.
  changer->m_loadSceneMidAction = [this] {
    // Old scenes gone, new ones not started, slider at 0.2.
    calls.push_back("mid " + std::to_string(Exists("StartOnly")) + std::to_string(Exists("A")) +
                    " " + std::to_string(CurrentSlider()));
  };
  changer->m_loadSceneFinish = [this] {
    calls.push_back("finish-before-out " + std::to_string(Exists("A")) + " " +
                    std::to_string(CurrentSlider()));
  };
  // A plain lambda that only creates the routine; the change then waits for it, so "async end"
  // comes before "finish".
  changer->m_asyncLoadSceneFinish = [this] { return AfterTheWayOut(&calls); };
  changer->m_finish = [this] { calls.push_back("finish " + std::to_string(Exists("Screen"))); };
  RunChange();
  // The finish entry ends in 0 because the loading screen is already gone by then, while
  // finish-before-out still sees it with a full slider.
  EXPECT_EQ(calls, (std::vector<std::string>{"mid 00 0.200000", "finish-before-out 1 1.000000",
                                             "async start", "async end", "finish 0"}));
  EXPECT_TRUE(changer->m_loadSceneMidAction);
  EXPECT_FALSE(changer->m_loadSceneFinish);
  EXPECT_FALSE(changer->m_asyncLoadSceneFinish);
  EXPECT_FALSE(changer->m_finish);
}

TEST_F(SceneChangeTest, AThrowingCallbackIsLoggedWithItsStepsLineAndTheChangeGoesOn) {
  struct Case {
    const char* thrower;
    const char* errorLine;
  };
  for (const Case& c : {Case{"mid", "[lumo]加载场景中回调报错:boom"},
                        Case{"finish-before-out", "[lumo]加载场景结束前,回调报错,boom"},
                        Case{"finish", "[lumo]加载场景结束,回调报错,boom"}}) {
    SCOPED_TRACE(c.thrower);
    // Held by value, as the mid action stays set after its change and so outlives this loop pass.
    // A reference to the pass's locals would dangle.
    const std::string thrower = c.thrower;
    auto maybeThrow = [this, thrower](const std::string& name) {
      calls.push_back(name);
      if (name == thrower) throw std::runtime_error("boom");
    };
    calls.clear();
    log.Clear();
    // Set anew for each case: the mid action is not cleared by a change, so the first case's
    // throwing one would otherwise run again in the second.
    changer->m_loadSceneMidAction = [maybeThrow] { maybeThrow("mid"); };
    changer->m_loadSceneFinish = [maybeThrow] { maybeThrow("finish-before-out"); };
    changer->m_finish = [maybeThrow] { maybeThrow("finish"); };
    RunChange();
    // All three names appear whichever one throws, because each is recorded before the throw and
    // the later steps still run.
    EXPECT_EQ(calls, (std::vector<std::string>{"mid", "finish-before-out", "finish"}));
    EXPECT_EQ(Errors(), std::vector<std::string>{c.errorLine});
    EXPECT_FALSE(changer->m_finish);  // the next change starts without it
    // From the second case on, SceneA and SceneB are already loaded when the change begins, so
    // this covers replacing them with themselves too.
    EXPECT_EQ(engine::Scenes().GetActiveScene()->name(), "SceneA");
  }
}

TEST_F(SceneChangeTest,
       TheLoadingScreenReachesStayTwoFramesAfterStartInAndLeavesOnceTheSliderIsFull) {
  auto* go = engine::GameObject::Create("Screen2");
  auto* slider = go->AddComponent<engine::Slider>();
  auto* screen = go->AddComponent<game::ChangeSceneLoading>();
  screen->m_loadSlider = slider;
  using State = game::ChangeSceneLoading::ELoadingSceneState;
  Frames(1);
  screen->StartIn();
  std::vector<State> seen;
  // Samples after every frame: InFinish shows on the first and Stay on the second, and the third
  // shows that Stay holds until StartOut.
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    seen.push_back(screen->m_loadingSceneState);
  }
  EXPECT_EQ(seen, (std::vector<State>{State::InFinish, State::Stay, State::Stay}));
  // At 0.8 the screen is told to leave but has to wait: three frames later it is still in
  // StartOut. Setting 1.0 releases it within one frame.
  screen->SetSliderValue(0.8f);
  screen->StartOut();
  Frames(3);
  EXPECT_EQ(screen->m_loadingSceneState, State::StartOut);
  screen->SetSliderValue(1.0f);
  Frames(1);
  EXPECT_EQ(screen->m_loadingSceneState, State::OutFinish);
}

}  // namespace
