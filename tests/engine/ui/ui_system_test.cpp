// Routing the primary pointer to widgets, and the "is the pointer over UI" hit test.
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/input/pointer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "support/runtime_fixture.h"
#include "ui_builder.h"

namespace {

using engine::Button;
using engine::Image;
using engine::Pointer;
using engine::UiSystem;

// Asks the hit test from an Update, as the game's pointer reader does.
class OverUiProbe : public engine::Component {
 public:
  // Records only in the frame where a press begins, so each tap adds one entry, and the hit test
  // has to answer correctly during Update.
  void Update() override {
    if (Pointer::Current().began()) overAtPress.push_back(UiSystem::Current().IsPointerOverUI());
  }
  std::vector<bool> overAtPress;
};

// Gives each test one button at the screen centre, a click counter and a probe. The members point
// into the current runtime, so they are valid only until it is reset and SetUp fills them again.
class UiSystemTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // SetUp is also called from within a test, on the same fixture object, so the counter must be
    // cleared here.
    clicks = 0;
    engine::Scenes().CreateScene("UI");
    probe = engine::GameObject::Create("probe")->AddComponent<OverUiProbe>();
    canvas = ui_test::MakeCanvas();
    // A 200x100 button at the screen centre: x 440..640, y 910..1010.
    auto* rt = ui_test::MakeRect(canvas->gameObject(), "Start", {200, 100});
    // The image is what the hit test finds and the button is what receives the click, so a working
    // button needs both on one object.
    image = ui_test::Add<Image>(rt);
    button = ui_test::Add<Button>(rt);
    button->onClick.AddListener([this] { ++clicks; });
  }
  // Presses at `from`, drags to `to` over two frames, releases there.
  void Tap(glm::vec2 from, glm::vec2 to) {
    std::string s =
        "[" + Event(1, "down", from) + "," + Event(2, "move", to) + "," + Event(3, "up", to) + "]";
    auto parsed = engine::ParsePointerScript(s, "tap.json");
    ASSERT_TRUE(parsed) << parsed.error();
    // Script events carry absolute frame numbers, so they are moved past the frames already run:
    // with a frame count of 4, events 1, 2, 3 become 5, 6, 7. Without this a second Tap in one
    // test would lie in the past.
    for (auto& e : parsed->events) e.frame += engine::Runtime::Instance().time().frameCount;
    Pointer::Current().PlayScript(*parsed);
    // Three frames hold the events; the fourth lets the release settle.
    Frames(4);
  }
  static std::string Event(int frame, const char* action, glm::vec2 p) {
    return "{\"frame\":" + std::to_string(frame) + ",\"action\":\"" + action +
           "\",\"x\":" + std::to_string(p.x) + ",\"y\":" + std::to_string(p.y) + "}";
  }

 public:  // the case tables below reach into the fixture
  OverUiProbe* probe = nullptr;
  engine::Canvas* canvas = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(UiSystemTest, PressOnAButtonIsOverUiAndClicksOnePressBesideItDoesNot) {
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(clicks, 1);
  Tap({700, 960}, {700, 960});  // 60 px right of the button
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(probe->overAtPress, (std::vector<bool>{true, false}));
}

TEST_F(UiSystemTest, ButtonEdgesAreInsideAndOnePixelOutIsNot) {
  auto& ui = UiSystem::Current();
  // No frame has run yet, so the rectangles must be worked out before the hit tests.
  ui.RefreshLayout();
  EXPECT_TRUE(ui.IsPointerOverUI({440, 910}));
  EXPECT_TRUE(ui.IsPointerOverUI({640, 1010}));
  EXPECT_FALSE(ui.IsPointerOverUI({439, 960}));
  EXPECT_FALSE(ui.IsPointerOverUI({540, 1011}));
}

TEST_F(UiSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  Tap({540, 960}, {900, 300});  // dragged off before release
  EXPECT_EQ(clicks, 0);
  Tap({900, 300}, {540, 960});  // dragged onto it
  EXPECT_EQ(clicks, 0);
  Tap({450, 920}, {630, 1000});  // moved but stayed on it
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiSystemTest, WhatBlocksAClick) {
  struct Case {
    const char* name;
    // Takes the fixture as an argument so that a change applies to the widgets built by the latest
    // SetUp.
    void (*apply)(UiSystemTest&);
    bool overUi;
  };
  // Turning off the button only stops the click, as its image still catches the pointer and counts
  // as UI. Turning off the image, the object or the canvas leaves nothing to hit.
  const std::vector<Case> cases{
      {"not interactable", [](UiSystemTest& t) { t.button->interactable = false; }, true},
      {"button disabled", [](UiSystemTest& t) { t.button->SetEnabled(false); }, true},
      {"no raycast target", [](UiSystemTest& t) { t.image->raycastTarget = false; }, false},
      {"image disabled", [](UiSystemTest& t) { t.image->SetEnabled(false); }, false},
      {"object inactive", [](UiSystemTest& t) { t.button->gameObject()->SetActive(false); }, false},
      {"canvas inactive", [](UiSystemTest& t) { t.canvas->gameObject()->SetActive(false); }, false},
  };
  for (const Case& c : cases) {
    // Each case starts from a new runtime, so neither the previous change nor the probe's earlier
    // entries carry over.
    engine::Runtime::Reset();
    SetUp();
    c.apply(*this);
    Tap({540, 960}, {540, 960});
    EXPECT_EQ(clicks, 0) << c.name;
    EXPECT_EQ(probe->overAtPress, std::vector<bool>{c.overUi}) << c.name;
  }
}

TEST_F(UiSystemTest, LabelOnTheButtonPassesThePressToIt) {
  // The label covers the press point as a child of the button, and the click must still reach the
  // parent.
  auto* label = ui_test::MakeRect(button->gameObject(), "Label", {180, 80});
  ui_test::Add<engine::Text>(label)->text = "Start";
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiSystemTest, TopCanvasTakesThePressAndLaterSiblingsLieOnTop) {
  engine::Canvas* top = ui_test::MakeCanvas(5, "Popup");
  // The cover spans x 490..590 within the button's 440..640, so x 540 hits both and x 460 only the
  // button.
  auto* cover = ui_test::MakeRect(top->gameObject(), "Cover", {100, 100});
  ui_test::Add<Image>(cover);
  int coverClicks = 0;
  ui_test::Add<Button>(cover)->onClick.AddListener([&] { ++coverClicks; });
  Tap({540, 960}, {540, 960});
  Tap({460, 960}, {460, 960});  // outside the cover, still on the button below
  EXPECT_EQ(coverClicks, 1);
  EXPECT_EQ(clicks, 1);

  top->sortingOrder = -1;  // now below the first canvas
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(coverClicks, 1);
  EXPECT_EQ(clicks, 2);

  auto* sibling = ui_test::MakeRect(canvas->gameObject(), "Later", {60, 60});
  ui_test::Add<Image>(sibling);
  // Asked with no frame or refresh since the sibling was added; it was created after the button
  // under the same canvas, so it wins.
  EXPECT_EQ(UiSystem::Current().Raycast({540, 960}), sibling->GetComponent<Image>());
}

TEST_F(UiSystemTest, ClickHandlerMayDestroyTheButton) {
  // Runs after the counting listener, while onClick is still going through its listeners, and
  // destroys the object that owns them. The second tap then lands on an empty spot and the count
  // stays 1.
  button->onClick.AddListener([this] { engine::DestroyImmediate(button->gameObject()); });
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(clicks, 1);
  Tap({540, 960}, {540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiSystemTest, ScreenPointToLocalPointFollowsTheCanvasScale) {
  // The canvas matches the width of its 1080 reference, so a 540 px wide screen gives a scale of
  // 0.5 and puts the button's centre at (270, 480).
  engine::Screen::SetSize(540, 960);
  UiSystem::Current().RefreshLayout();
  auto* rt = button->GetComponent<engine::RectTransform>();
  // Starts away from (0, 0) so that the first result shows the point was really written.
  glm::vec2 local{-1.0f};
  using U = engine::RectTransformUtility;
  ASSERT_TRUE(U::ScreenPointToLocalPointInRectangle(rt, {270, 480}, nullptr, local));
  EXPECT_EQ(local, glm::vec2(0, 0));
  ASSERT_TRUE(U::ScreenPointToLocalPointInRectangle(rt, {320, 455}, nullptr, local));
  EXPECT_EQ(local, glm::vec2(100, -50));  // 50 screen px are 100 canvas units at scale 0.5
  EXPECT_TRUE(U::RectangleContainsScreenPoint(rt, {320, 455}));
  // One pixel further is 51 / 0.5 = 102 units from the centre, past the half width of 100; the
  // corner itself, just above, still counts as inside.
  EXPECT_FALSE(U::RectangleContainsScreenPoint(rt, {321, 455}));
  EXPECT_FALSE(U::ScreenPointToLocalPointInRectangle(nullptr, {0, 0}, nullptr, local));
  // Puts back the size that the pixel positions in the other tests are based on.
  engine::Screen::SetSize(1080, 1920);
}

}  // namespace
