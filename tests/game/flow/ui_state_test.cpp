// The buttons of a state line: a script that presses the centre of a reported rectangle must
// press that button, at every screen size.
#include "game/flow/ui_state.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/engine_components.h"
#include "engine/input/pointer.h"
#include "engine/ui/button.h"
#include "support/runtime_fixture.h"

namespace {

// One screen size with the scale that the expected rectangles are multiplied by.
struct ScreenCase {
  int width, height;
  float scale;  // canvas units to pixels for the fixture's scaler
};

// Loads a scene of buttons at the screen size of the current parameter and runs one frame before
// the test body looks at it. The tests read the buttons through AppendUiState and press them
// through a pointer script, as an outside script would.
class UiStateTest : public testing_support::RuntimeTest,
                    public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::RegisterEngineComponents();
    // Set before the scene loads and the first frame runs, so the layout is worked out for this
    // size.
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    auto loaded = engine::Scenes().LoadScene(IF_TEST_DIR "/game/flow/ui_buttons.json");
    ASSERT_TRUE(loaded) << loaded.error;
    Frames(1);
  }
  void TearDown() override {
    // The screen size is static and outlives the test; without this the 540x960 case would leak
    // into whatever runs next.
    engine::Screen::SetSize(1080, 1920);
    RuntimeTest::TearDown();
  }
  nlohmann::ordered_json Buttons() {
    nlohmann::ordered_json line;
    game::AppendUiState(line);
    return line["buttons"];
  }
  // Down and up at `at` on the next two frames.
  void Tap(glm::vec2 at) {
    // Events are dated by absolute frame number. At frame 10 the press is due in frame 11 and the
    // release in frame 12, so three frames play both and leave one over.
    engine::PointerScript script;
    const std::uint64_t next = engine::Time::frameCount() + 1;
    script.events.push_back({next, engine::PointerAction::Down, at});
    script.events.push_back({next + 1, engine::PointerAction::Up, at});
    engine::Pointer::Current().PlayScript(script);
    Frames(3);
  }
};

TEST_P(UiStateTest, ListsTheButtonsOnScreenWithPixelRectsAndLabels) {
  const ScreenCase& c = GetParam();
  const auto buttons = Buttons();
  ASSERT_EQ(buttons.size(), 3u) << buttons.dump();  // not the inactive one, not the one off screen
  EXPECT_EQ(buttons[0]["name"], "Hire");
  EXPECT_EQ(buttons[1]["name"], "Close");
  EXPECT_EQ(buttons[2]["name"], "Locked");

  const auto& hire = buttons[0]["rect"];
  const float s = c.scale;
  // A rect is x, y, width, height in pixels. Hire is 300 units wide and ends 40 units from the
  // right edge, so x is 1080 - 340 = 740 on the large screen and 540 - 170 = 370 on the small one.
  EXPECT_NEAR(hire[0].get<float>(), c.width - (40 + 300) * s, 0.01f);
  EXPECT_NEAR(hire[1].get<float>(), 60 * s, 0.01f);
  EXPECT_NEAR(hire[2].get<float>(), 300 * s, 0.01f);
  EXPECT_NEAR(hire[3].get<float>(), 120 * s, 0.01f);

  EXPECT_EQ(buttons[0]["label"], "雇佣 $100");
  // A button without a text reports a null label, not an empty string.
  EXPECT_TRUE(buttons[1]["label"].is_null());
  EXPECT_EQ(buttons[2]["label"], "MAX");
  EXPECT_TRUE(buttons[0]["interactable"].get<bool>());
  EXPECT_FALSE(buttons[2]["interactable"].get<bool>());
}

TEST_P(UiStateTest, PressingTheCentreOfAReportedRectClicksThatButtonOnly) {
  std::map<std::string, int> clicks;
  for (const char* name : {"Hire", "Close", "Locked"}) {
    engine::GameObject* go = engine::GameObject::Find(name);
    ASSERT_NE(go, nullptr) << name;
    go->GetComponent<engine::Button>()->onClick.AddListener([&clicks, name] { ++clicks[name]; });
  }
  // Buttons() is evaluated once and its result lives for the whole loop, so the taps all use the
  // rectangles reported before the first of them.
  for (const auto& b : Buttons()) {
    const auto& r = b["rect"];
    // The centre is the corner plus half the size: for Hire at 1080x1920, (740 + 150, 60 + 60) =
    // (890, 120).
    Tap({r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2});
  }
  // Exact counts also catch a tap that lands on a neighbour: one button would then show 2 and
  // another 0.
  EXPECT_EQ(clicks["Hire"], 1);
  EXPECT_EQ(clicks["Close"], 1);
  EXPECT_EQ(clicks["Locked"], 0);  // reported, but not interactable
}

INSTANTIATE_TEST_SUITE_P(Screens, UiStateTest,
                         ::testing::Values(ScreenCase{1080, 1920, 1.0f},
                                           ScreenCase{540, 960, 0.5f}),
                         [](const auto& info) {
                           // Gives the cases readable names, such as 1080x1920, in place of plain
                           // indices.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
