// The pointer reader: the centre and clamped direction in the Follow and Fixed modes, the dead
// zone, the notifications of one press, and presses that begin over the UI.
#include "game/gameplay/carry/input_touch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/carry/carry_scene.h"
#include "support/runtime_fixture.h"

namespace {

using carry_test::Finger;

// Plays scripted finger presses, runs a set number of frames and then compares the reader's state.
// The fixture gives each test a new scene and subscribes to the three notifications, so the list
// of heard words shows both which were raised and in what order. The UI tests put a button area on
// the screen and choose where the press begins. The last test does without the fixture and resets
// the runtime itself.
class InputTouchTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    carry_test::RegisterTypes();
    engine::Scenes().CreateScene("T");
    input = game::InputTouch::Instance();
    game::InputTouch::OnDown().AddListener([this] { heard.push_back("down"); });
    game::InputTouch::OnClicking().AddListener([this] { heard.push_back("clicking"); });
    game::InputTouch::OnUp().AddListener([this] { heard.push_back("up"); });
  }

  // A raycast-target image over the lower left 400x400 pixels of the screen.
  void AddButtonArea() {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = engine::GameObject::Create("Button");
    go->transform()->SetParent(canvas->transform(), false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    // With anchors and pivot at zero the rectangle grows up and right from the canvas corner, so
    // (100, 100) is inside it while (600, 100) and (700, 700) are outside.
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
    rt->sizeDelta = glm::vec2(400.0f);
    go->AddComponent<engine::Image>();
  }

  game::InputTouch* input = nullptr;
  std::vector<std::string> heard;
};

TEST_F(InputTouchTest, ALongDragDragsTheCentreInFollowModeAndNotInFixedMode) {
  struct Case {
    bool isFixed;
    glm::vec2 finger;
    // In Follow mode the centre trails the finger by the radius: 350 - 100 = 250. In Fixed mode it
    // stays at 100 and the 250 px drag is cut to 100.
    glm::vec2 center;
    glm::vec2 direction;
  };
  // Press at (100, 100), radius 100, dead zone 1.
  const std::vector<Case> cases{
      {false, {350, 100}, {250, 100}, {100, 0}},
      {true, {350, 100}, {100, 100}, {100, 0}},
      {false, {130, 140}, {100, 100}, {30, 40}},   // inside the radius nothing is dragged
      {false, {100.5f, 100}, {100, 100}, {0, 0}},  // inside the dead zone
  };
  for (const Case& k : cases) {
    engine::Runtime::Reset();
    engine::Scenes().CreateScene("T");
    game::InputTouch* in = game::InputTouch::Instance();
    in->radius = 100.0f;
    in->isFixed = k.isFixed;
    Finger().Down(0, {100, 100}).Move(1, k.finger).Play();
    Frames(2);
    EXPECT_EQ(in->Center(), k.center) << k.finger.x << " fixed " << k.isFixed;
    EXPECT_NEAR(in->Direction().x, k.direction.x, 1e-4f) << k.finger.x;
    EXPECT_NEAR(in->Direction().y, k.direction.y, 1e-4f) << k.finger.x;
    EXPECT_EQ(in->TouchPoint(), k.finger);
    // Holds for the half-pixel case too: the dead zone zeroes the direction, but the press still
    // counts as moved.
    EXPECT_TRUE(in->Moved());
  }
}

TEST_F(InputTouchTest, OnePressRaisesDownThenEveryHeldFrameThenUpAndResets) {
  Finger().Down(0, {200, 300}).Move(2, {220, 300}).Up(3, {220, 300}).Play();
  Frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "clicking"}));
  EXPECT_TRUE(input->Clicking());
  EXPECT_EQ(input->Direction(), glm::vec2(0.0f));
  EXPECT_FALSE(input->Moved());
  Frames(3);
  // Frame 0 gives down and clicking, frames 1 and 2 clicking again, and frame 3 only up.
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "clicking", "clicking", "clicking", "up"}));
  EXPECT_FALSE(input->Clicking());
  EXPECT_EQ(input->Center(), glm::vec2(0.0f));
  EXPECT_EQ(input->Direction(), glm::vec2(0.0f));
  // The release clears centre and direction, but the last finger position stays readable.
  EXPECT_EQ(input->TouchPoint(), glm::vec2(220, 300));
  EXPECT_EQ(input->LastPoint(), glm::vec2(220, 300));
}

TEST_F(InputTouchTest, APressThatBeginsOverTheUiIsIgnoredToTheEnd) {
  AddButtonArea();
  Frames(1);
  // The finger leaves the button on frame 1 and is still ignored, since the place where the press
  // began decides.
  Finger().Down(0, {100, 100}).Move(1, {600, 100}).Up(5, {600, 100}).Play();
  Frames(1);
  EXPECT_TRUE(input->IsTouchUI());
  Frames(6);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(input->Clicking());

  Finger().Down(0, {700, 700}).Up(2, {700, 700}).Play();  // off the button
  Frames(3);
  // Nothing was heard before, so the first entry belongs to this press: the ignoring ended with
  // the earlier release.
  EXPECT_EQ(heard.front(), "down");
  EXPECT_EQ(heard.back(), "up");
}

TEST_F(InputTouchTest, MovementDoesNotCareAboutTheUiUnderThePress) {
  AddButtonArea();
  carry_test::PlayerRig p = carry_test::MakePlayer();
  Frames(2);
  const float x0 = p.go->transform()->position().x;
  Finger().Down(0, {100, 100}).Move(1, {300, 100}).Play();
  // One frame for the press, then 30 of dragging at full speed.
  Frames(31);
  EXPECT_FALSE(input->Clicking());
  EXPECT_NEAR(p.go->transform()->position().x - x0, 2.0f, 1e-3f);  // half a second at 4 units/s
}

TEST(InputTouchSingletonTest, TheReaderIsFoundOrMadeOnceAndSurvivesSceneLoads) {
  engine::LogStream::SetConsoleEnabled(false);
  engine::Runtime::Reset();
  engine::Scenes().CreateScene("A");
  game::InputTouch* first = game::InputTouch::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "InputTouch");
  EXPECT_EQ(game::InputTouch::Instance(), first);
  EXPECT_FLOAT_EQ(first->deadZone, 1.0f);
  EXPECT_FLOAT_EQ(first->radius, 30.0f);
  EXPECT_FALSE(first->isFixed);
  engine::Runtime::Reset();
}

}  // namespace
