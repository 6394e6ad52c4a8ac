// The joystick drawing: registration with the pointer reader, the spring on and off, the Follow
// and Fixed knob, and cancelling and registering again as the debug toggle does.
#include "game/gameplay/carry/joy_stick.h"

#include <gtest/gtest.h>

#include "engine/core/find.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "game/game_setup.h"
#include "game/gameplay/carry/carry_scene.h"
#include "game/gameplay/carry/carry_state.h"
#include "game/gameplay/carry/input_touch.h"
#include "support/runtime_fixture.h"

namespace {

using carry_test::Finger;

class JoyStickTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    carry_test::RegisterTypes();
    engine::Screen::SetSize(1080, 1920);
    engine::Scenes().CreateScene("T");
  }

  engine::RectTransform* Rect(engine::GameObject* parent, const char* name, glm::vec2 anchored) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->sizeDelta = glm::vec2(100.0f);
    rt->SetAnchoredPosition(anchored);
    return rt;
  }

  // A joystick centred on a full-screen canvas; its rest point is 300 px below the centre.
  game::JoyStick* Make(bool spring, game::JoyType type) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform* root = Rect(canvas, "Joystick", glm::vec2(0.0f));
    root->sizeDelta = glm::vec2(0.0f);
    engine::GameObject* go = root->gameObject();
    auto* stick = go->AddComponent<game::JoyStick>();
    stick->background = Rect(go, "Background", rest);
    stick->handle = Rect(go, "Handle", rest);
    stick->spring = spring;
    stick->type = type;
    stick->radius = 100.0f;
    return stick;
  }

  // Screen point -> canvas point: the canvas is the screen with its centre at 0.
  static glm::vec2 Ui(glm::vec2 screen) { return screen - glm::vec2(540.0f, 960.0f); }

  const glm::vec2 rest{0.0f, -300.0f};
};

// What the state line says the UI draws.
struct Drawn {
  bool shown = false;
  nlohmann::ordered_json center, knob;
};
Drawn DrawnStick() {
  nlohmann::ordered_json line;
  game::AppendCarryState(line);
  const auto& j = line["joystick"];
  return {j["shown"].get<bool>(), j["center"], j["knob"]};
}
void ExpectAt(const nlohmann::ordered_json& drawn, glm::vec2 screen, const char* what) {
  ASSERT_TRUE(drawn.is_array()) << what << " is not drawn";
  EXPECT_NEAR(drawn[0].get<float>(), screen.x, 0.01f) << what;
  EXPECT_NEAR(drawn[1].get<float>(), screen.y, 0.01f) << what;
}

TEST_F(JoyStickTest, RegisteringHandsTheRadiusAndModeToTheReaderAndRestsTheStick) {
  game::JoyStick* stick = Make(false, game::JoyType::Fixed);
  Frames(1);
  EXPECT_TRUE(stick->Initialized());
  EXPECT_EQ(stick->DefaultPoint(), rest);
  game::InputTouch* in = game::InputTouch::Instance();
  EXPECT_FLOAT_EQ(in->radius, 100.0f);
  EXPECT_TRUE(in->isFixed);
  EXPECT_FALSE(stick->gameObject()->activeSelf());
  EXPECT_EQ(stick->Screen2UGUI({540, 960}), glm::vec2(0.0f));
  EXPECT_EQ(stick->Screen2UGUI({640, 1060}), glm::vec2(100.0f, 100.0f));
  stick->Register();  // a second registration subscribes nothing more
  EXPECT_EQ(game::InputTouch::OnDown().Count(), 1u);
}

TEST_F(JoyStickTest, WithoutSpringTheStickShowsOnlyWhilePressedAndFollowsTheFinger) {
  game::JoyStick* stick = Make(false, game::JoyType::Follow);
  Frames(1);
  Finger().Down(0, {400, 500}).Move(1, {650, 500}).Up(3, {650, 500}).Play();
  Frames(1);
  EXPECT_TRUE(stick->gameObject()->activeSelf());
  EXPECT_EQ(stick->background->anchoredPosition(), Ui({400, 500}));
  Frames(1);
  // Dragged 250 px with radius 100: the base trails the finger by 100 px.
  EXPECT_EQ(stick->background->anchoredPosition(), Ui({550, 500}));
  EXPECT_EQ(stick->handle->anchoredPosition(), Ui({650, 500}));
  Frames(2);
  EXPECT_FALSE(stick->gameObject()->activeSelf());
  EXPECT_EQ(stick->background->anchoredPosition(), rest);
  EXPECT_EQ(stick->handle->anchoredPosition(), rest);
}

TEST_F(JoyStickTest, FixedKeepsTheBaseAtThePressAndClampsTheKnob) {
  game::JoyStick* stick = Make(true, game::JoyType::Fixed);
  Frames(1);
  EXPECT_TRUE(stick->gameObject()->activeSelf());
  Finger().Down(0, {400, 500}).Move(1, {650, 500}).Up(3, {650, 500}).Play();
  Frames(2);
  EXPECT_EQ(stick->background->anchoredPosition(), Ui({400, 500}));
  EXPECT_EQ(stick->handle->anchoredPosition(), Ui({500, 500}));
  Frames(2);
  // With the spring the stick stays visible and snaps back to rest.
  EXPECT_TRUE(stick->gameObject()->activeSelf());
  EXPECT_EQ(stick->handle->anchoredPosition(), rest);
  EXPECT_EQ(stick->background->anchoredPosition(), rest);
}

TEST_F(JoyStickTest, CancelledTheStickIgnoresPressesUntilRegisteredAgain) {
  game::JoyStick* stick = Make(false, game::JoyType::Follow);
  Frames(1);
  stick->Cancel();
  EXPECT_FALSE(stick->Initialized());
  EXPECT_EQ(game::InputTouch::OnDown().Count(), 0u);
  Finger().Down(0, {400, 500}).Up(2, {400, 500}).Play();
  Frames(3);
  EXPECT_FALSE(stick->gameObject()->activeSelf());

  stick->Register();
  Finger().Down(0, {400, 500}).Play();
  Frames(1);
  EXPECT_TRUE(stick->gameObject()->activeSelf());
  EXPECT_EQ(game::InputTouch::OnDown().Count(), 1u);
}

TEST_F(JoyStickTest, ADestroyedStickLeavesNoHandlerBehind) {
  game::JoyStick* stick = Make(true, game::JoyType::Follow);
  Frames(1);
  engine::Destroy(stick->gameObject());
  Frames(1);
  EXPECT_EQ(game::InputTouch::OnUp().Count(), 0u);
  Finger().Down(0, {400, 500}).Up(1, {400, 500}).Play();
  Frames(2);  // would reach a destroyed stick if a handler were left
}

// The base anchored at a corner of a scaled canvas and the knob nested in the base: the stick is
// still drawn under the finger, whatever the rectangles are anchored to.
TEST_F(JoyStickTest, ACornerAnchoredStickOnAScaledCanvasIsDrawnUnderTheFinger) {
  engine::Screen::SetSize(540, 960);
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  auto* full = canvas->AddComponent<engine::RectTransform>();
  full->anchorMin = glm::vec2(0.0f);
  full->anchorMax = glm::vec2(1.0f);
  full->sizeDelta = glm::vec2(0.0f);
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();  // 1080 x 1920 reference: half scale
  engine::RectTransform* root = Rect(canvas, "Joystick", glm::vec2(0.0f));
  root->anchorMin = root->anchorMax = glm::vec2(0.0f);
  root->sizeDelta = glm::vec2(0.0f);
  engine::GameObject* go = root->gameObject();
  auto* stick = go->AddComponent<game::JoyStick>();
  stick->background = Rect(go, "Background", {200.0f, 300.0f});
  stick->background->anchorMin = stick->background->anchorMax = glm::vec2(0.0f);
  stick->handle = Rect(stick->background->gameObject(), "Handle", glm::vec2(0.0f));
  Frames(1);
  EXPECT_FALSE(DrawnStick().shown);

  Finger().Down(0, {300, 700}).Move(2, {300, 780}).Up(4, {300, 780}).Play();
  Frames(1);
  Drawn d = DrawnStick();
  EXPECT_TRUE(d.shown);
  ExpectAt(d.center, {300, 700}, "base");
  ExpectAt(d.knob, {300, 700}, "knob");
  Frames(2);
  d = DrawnStick();
  ExpectAt(d.center, {300, 700}, "base");
  ExpectAt(d.knob, {300, 780}, "knob");
  Frames(2);
  d = DrawnStick();
  EXPECT_FALSE(d.shown);
  EXPECT_TRUE(d.center.is_null());

  Finger().Down(0, {300, 700}).Play();
  Frames(1);
  EXPECT_TRUE(DrawnStick().shown);
  canvas->GetComponent<engine::Canvas>()->SetEnabled(false);  // nothing of it is drawn now
  EXPECT_FALSE(DrawnStick().shown);
  engine::Screen::SetSize(1080, 1920);
}

// The first level as shipped: its joystick registers (the reader takes its radius) and, while a
// press lasts, is drawn where the finger went down.
class LevelJoyStickTest : public testing_support::RuntimeTest,
                          public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(LevelJoyStickTest, TheFirstLevelsStickRegistersAndShowsUnderTheFinger) {
  engine::Screen::SetSize(GetParam().x, GetParam().y);
  game::RegisterGameComponents();
  auto loaded = engine::Scenes().LoadScene(IF_SOURCE_DIR "/assets/scenes/Level1.json");
  ASSERT_TRUE(loaded) << loaded.error();
  Frames(2);
  auto* stick = engine::FindObjectOfType<game::JoyStick>(true);
  ASSERT_NE(stick, nullptr);
  EXPECT_TRUE(stick->Initialized());
  EXPECT_FLOAT_EQ(game::InputTouch::Instance()->radius, stick->radius);
  EXPECT_FALSE(DrawnStick().shown) << "hidden until a press";

  const glm::vec2 press = glm::vec2(GetParam()) * glm::vec2(0.3f, 0.25f);
  Finger().Down(0, press).Move(1, press + glm::vec2(40.0f, 0.0f)).Up(3, press).Play();
  Frames(2);
  const Drawn d = DrawnStick();
  EXPECT_TRUE(d.shown);
  ExpectAt(d.center, press, "base");
  ExpectAt(d.knob, press + glm::vec2(40.0f, 0.0f), "knob");
  Frames(2);
  EXPECT_FALSE(DrawnStick().shown) << "hidden again after the release";
  engine::Screen::SetSize(1080, 1920);
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelJoyStickTest,
                         ::testing::Values(glm::ivec2(1080, 1920), glm::ivec2(540, 960)),
                         [](const auto& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
