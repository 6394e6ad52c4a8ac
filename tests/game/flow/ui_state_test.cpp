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
#include "engine/ui/canvas.h"
#include "engine/ui/toggle.h"
#include "support/runtime_fixture.h"

namespace {

// One screen size with the scale that the expected rectangles are multiplied by.
struct ScreenCase {
  int width, height;
  float scale;  // canvas units to pixels for the fixture's scaler
};

class UiStateTest : public testing_support::RuntimeTest,
                    public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::RegisterEngineComponents();
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    auto loaded = engine::Scenes().LoadScene(IF_TEST_DIR "/game/flow/ui_buttons.json");
    ASSERT_TRUE(loaded) << loaded.error();
    Frames(1);
  }
  void TearDown() override {
    engine::Screen::SetSize(1080, 1920);
    RuntimeTest::TearDown();
  }
  nlohmann::ordered_json Buttons() { return Line()["buttons"]; }
  nlohmann::ordered_json Toggles() { return Line()["toggles"]; }
  nlohmann::ordered_json Line() {
    nlohmann::ordered_json line;
    game::AppendUiState(line);
    return line;
  }
  static glm::vec2 Centre(const nlohmann::ordered_json& rect) {
    return {rect[0].get<float>() + rect[2].get<float>() / 2,
            rect[1].get<float>() + rect[3].get<float>() / 2};
  }
  // Down and up at `at` on the next two frames.
  void Tap(glm::vec2 at) {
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
  // Not the inactive one, not the one off screen; the one under the dimming layer is listed.
  ASSERT_EQ(buttons.size(), 4u) << buttons.dump();
  EXPECT_EQ(buttons[0]["name"], "Hire");
  EXPECT_EQ(buttons[1]["name"], "Close");
  EXPECT_EQ(buttons[2]["name"], "Locked");
  EXPECT_EQ(buttons[3]["name"], "Under");

  const auto& hire = buttons[0]["rect"];
  const float s = c.scale;
  EXPECT_NEAR(hire[0].get<float>(), c.width - (40 + 300) * s, 0.01f);
  EXPECT_NEAR(hire[1].get<float>(), 60 * s, 0.01f);
  EXPECT_NEAR(hire[2].get<float>(), 300 * s, 0.01f);
  EXPECT_NEAR(hire[3].get<float>(), 120 * s, 0.01f);

  EXPECT_EQ(buttons[0]["label"], "雇佣 $100");
  EXPECT_TRUE(buttons[1]["label"].is_null());
  EXPECT_EQ(buttons[2]["label"], "MAX");
  EXPECT_TRUE(buttons[0]["interactable"].get<bool>());
  EXPECT_FALSE(buttons[2]["interactable"].get<bool>());
  EXPECT_FALSE(buttons[3]["interactable"].get<bool>());  // a press there lands on the layer
}

TEST_P(UiStateTest, ListsTheTogglesWithTheirRectsValuesAndLabels) {
  const ScreenCase& c = GetParam();
  const auto toggles = Toggles();
  ASSERT_EQ(toggles.size(), 1u) << toggles.dump();
  EXPECT_EQ(toggles[0]["name"], "Music");
  EXPECT_EQ(toggles[0]["label"], "Music");
  EXPECT_TRUE(toggles[0]["isOn"].get<bool>());
  EXPECT_TRUE(toggles[0]["interactable"].get<bool>());
  const auto& r = toggles[0]["rect"];
  EXPECT_NEAR(r[0].get<float>(), 40 * c.scale, 0.01f);
  EXPECT_NEAR(r[2].get<float>(), 200 * c.scale, 0.01f);

  Tap(Centre(r));
  EXPECT_FALSE(Toggles()[0]["isOn"].get<bool>());
}

TEST_P(UiStateTest, AWidgetTurnedOffOrCoveredIsNotInteractable) {
  engine::GameObject::Find("Music")->GetComponent<engine::Toggle>()->interactable = false;
  EXPECT_FALSE(Toggles()[0]["interactable"].get<bool>());
  // Taking the dimming layer away makes the button under it pressable again.
  engine::GameObject::Find("Dim")->SetActive(false);
  const auto buttons = Buttons();
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_TRUE(buttons[3]["interactable"].get<bool>());
}

TEST_P(UiStateTest, PressingTheCentreOfAReportedRectClicksThatButtonOnly) {
  std::map<std::string, int> clicks;
  for (const char* name : {"Hire", "Close", "Locked", "Under"}) {
    engine::GameObject* go = engine::GameObject::Find(name);
    ASSERT_NE(go, nullptr) << name;
    go->GetComponent<engine::Button>()->onClick.AddListener([&clicks, name] { ++clicks[name]; });
  }
  for (const auto& b : Buttons()) Tap(Centre(b["rect"]));
  EXPECT_EQ(clicks["Hire"], 1);
  EXPECT_EQ(clicks["Close"], 1);
  EXPECT_EQ(clicks["Locked"], 0);  // reported, but not interactable
  EXPECT_EQ(clicks["Under"], 0);   // reported, but the layer over it takes the press
}

// A loading screen is another canvas drawn over the UI: while it is up nothing under it takes a
// press, and the lists say so.
TEST_P(UiStateTest, UnderALoadingScreenNoWidgetIsInteractable) {
  engine::Canvas* loading = engine::GameObject::Find("Loading")->GetComponent<engine::Canvas>();
  loading->SetEnabled(true);
  Frames(1);
  const auto line = Line();
  ASSERT_EQ(line["buttons"].size(), 4u);
  for (const char* list : {"buttons", "toggles"})
    for (const auto& w : line[list]) EXPECT_FALSE(w["interactable"].get<bool>()) << w["name"];
  loading->SetEnabled(false);
  Frames(1);
  EXPECT_TRUE(Buttons()[0]["interactable"].get<bool>());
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
