// Canvas scaling to the screen and rectangle layout under a canvas, in screen pixels.
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/scene_manager.h"
#include "support/runtime_fixture.h"
#include "ui_builder.h"

namespace {

using engine::Rect;
using engine::Screen;

// Checks how a canvas picks its scale from the screen size and where its rectangles then land. The
// scaler tests call the arithmetic directly with no scene, while the layout tests build a canvas
// and child rectangles, run a layout pass and compare screen rectangles. Widget sizes are in units
// of the 1080x1920 reference, and multiplying by the canvas scale gives pixels, with y growing
// upwards from the bottom left. A rectangle is current only after RefreshLayout or a frame, so
// every layout check comes after one of them.
struct ScaleCase {
  glm::vec2 screen, reference;
  float match, expected;
};

TEST(CanvasScalerTest, BlendsWidthAndHeightFitInLogSpace) {
  // Match 0 uses the width ratio and match 1 the height ratio. In the sixth case the ratios are 2
  // and 1, and halfway between them in log space is the square root of 2, where a plain average
  // would give 1.5.
  const std::vector<ScaleCase> cases{
      {{1080, 1920}, {1080, 1920}, 0.0f, 1.0f},
      {{540, 960}, {1080, 1920}, 0.0f, 0.5f},
      {{540, 960}, {1080, 1920}, 1.0f, 0.5f},
      {{1080, 2400}, {1080, 1920}, 0.0f, 1.0f},
      {{1080, 2400}, {1080, 1920}, 1.0f, 1.25f},
      {{2160, 1920}, {1080, 1920}, 0.5f, std::sqrt(2.0f)},
      {{1080, 2400}, {1080, 1920}, 7.0f, 1.25f},  // match clamped to 1
  };
  for (const ScaleCase& c : cases)
    EXPECT_NEAR(engine::ScaleWithScreenSize(c.screen, c.reference, c.match), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST(CanvasScalerTest, ConstantPixelSizeUsesItsOwnFactor) {
  engine::CanvasScaler scaler;
  scaler.uiScaleMode = engine::CanvasScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 2.0f;
  EXPECT_FLOAT_EQ(scaler.ScaleFor({540, 960}), 2.0f);
  scaler.scaleFactor = 0.0f;  // a broken factor must not collapse the UI
  EXPECT_FLOAT_EQ(scaler.ScaleFor({540, 960}), 1.0f);
}

class CanvasLayoutTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Scenes().CreateScene("UI");
  }
  void TearDown() override {
    // The screen size is set through a static call and some tests change it, so 1080x1920 is put
    // back for the tests that count on that size without setting it.
    Screen::SetSize(1080, 1920);
    RuntimeTest::TearDown();
  }
};

TEST_F(CanvasLayoutTest, SameLayoutCoversTheSameShareOfBothScreens) {
  struct Expect {
    int w, h;
    float scale;
    Rect button, corner, stretched;
  };
  // Worked for the first screen: the centred button starts at (1080 - 200) / 2 = 440. The corner's
  // right edge is 10 inside 1080, so its left edge is 1070 - 100 = 970. The panel's size of -40 is
  // relative to its stretched anchors, which leaves 1040 wide with 20 on either side. The second
  // screen halves all of these.
  const std::vector<Expect> cases{
      {1080, 1920, 1.0f, {440, 910, 200, 100}, {970, 1810, 100, 100}, {20, 20, 1040, 1880}},
      {540, 960, 0.5f, {220, 455, 100, 50}, {485, 905, 50, 50}, {10, 10, 520, 940}},
  };
  for (const Expect& c : cases) {
    Screen::SetSize(c.w, c.h);
    // A reset per case makes the canvas start fresh at the new screen size. The scene has to be
    // created again before anything is put in it.
    engine::Runtime::Reset();
    engine::Scenes().CreateScene("UI");
    engine::Canvas* canvas = ui_test::MakeCanvas();
    auto* button = ui_test::MakeRect(canvas->gameObject(), "Button", {200, 100});
    auto* corner =
        ui_test::MakeRect(canvas->gameObject(), "Corner", {100, 100}, {-10, -10}, {1, 1}, {1, 1});
    auto* stretched = ui_test::MakeRect(canvas->gameObject(), "Panel", {-40, -40});
    // With the anchors spread over the whole parent, the size given to MakeRect becomes a
    // difference from the parent's size instead of a size of its own.
    stretched->anchorMin = {0, 0};
    stretched->anchorMax = {1, 1};
    engine::UiSystem::Current().RefreshLayout();

    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    // The canvas size stays in reference units: 540 pixels at scale 0.5 are again 1080 units.
    EXPECT_EQ(canvas->size(), glm::vec2(1080, 1920));
    EXPECT_EQ(button->ScreenRect(), c.button) << c.w;
    EXPECT_EQ(corner->ScreenRect(), c.corner) << c.w;
    EXPECT_EQ(stretched->ScreenRect(), c.stretched) << c.w;
  }
}

TEST_F(CanvasLayoutTest, ScreenResizeKeepsAnchoredPositions) {
  engine::Canvas* canvas = ui_test::MakeCanvas();
  auto* corner =
      ui_test::MakeRect(canvas->gameObject(), "Corner", {100, 100}, {-10, -10}, {1, 1}, {1, 1});
  auto* child = ui_test::MakeRect(corner->gameObject(), "Dot", {10, 10}, {5, 5}, {0, 0}, {0, 0});
  engine::UiSystem::Current().RefreshLayout();
  ASSERT_EQ(corner->ScreenRect(), (Rect{970, 1810, 100, 100}));

  Screen::SetSize(1080, 2400);  // a taller phone: same width, so the same scale
  Frames(1);
  EXPECT_EQ(corner->anchoredPosition(), glm::vec2(-10, -10));
  // The corner hangs from the top edge, so it rises with it: 2400 - 10 - 100 = 2290. The dot is
  // anchored to the corner's own bottom left and follows at +5, +5.
  EXPECT_EQ(corner->ScreenRect(), (Rect{970, 2290, 100, 100}));
  EXPECT_EQ(child->ScreenRect(), (Rect{975, 2295, 10, 10}));
}

TEST_F(CanvasLayoutTest, MovingTheTransformMovesTheWidget) {
  engine::Canvas* canvas = ui_test::MakeCanvas();
  auto* icon = ui_test::MakeRect(canvas->gameObject(), "Icon", {50, 50}, {0, 0});
  engine::UiSystem::Current().RefreshLayout();
  // What a local-move tween does to a flying icon.
  icon->transform()->SetLocalPosition({100, -200, 0});
  // The anchored position follows the transform at once, before any layout pass has run.
  EXPECT_EQ(icon->anchoredPosition(), glm::vec2(100, -200));
  Frames(1);  // the layout pass must not pull it back
  // The screen centre (540, 960) plus (100, -200) puts the pivot at (640, 760), and half of the 50
  // pixel size comes off for the bottom left corner.
  EXPECT_EQ(icon->ScreenRect(), (Rect{615, 735, 50, 50}));
  // World position of a UI object is its pivot in screen pixels.
  EXPECT_EQ(icon->transform()->position(), glm::vec3(640, 760, 0));
}

TEST_F(CanvasLayoutTest, CameraCanvasCoversTheLetterboxedViewport) {
  auto* camera = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
  engine::Canvas* canvas = ui_test::MakeCanvas();
  canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  auto* corner =
      ui_test::MakeRect(canvas->gameObject(), "Corner", {100, 100}, {-10, -10}, {1, 1}, {1, 1});
  auto* panel = ui_test::MakeRect(canvas->gameObject(), "Panel", {0, 0});
  panel->anchorMin = {0, 0};
  panel->anchorMax = {1, 1};
  Frames(1);
  EXPECT_EQ(corner->ScreenRect(), (Rect{970, 1810, 100, 100}));

  camera->rect = Rect{0.0f, 0.1484375f, 1.0f, 0.703125f};  // the 4:5 letterbox of the debug tools
  Frames(1);
  // 0.1484375 of 1920 is 285 and 0.703125 of 1920 is 1350. The viewport keeps its full width, so
  // the scale stays 1.
  EXPECT_EQ(canvas->pixelRect(), (Rect{0, 285, 1080, 1350}));
  EXPECT_EQ(panel->ScreenRect(), (Rect{0, 285, 1080, 1350}));
  // The corner now hangs from the top of the viewport at 285 + 1350 = 1635, so its bottom is 1635
  // - 10 - 100 = 1525.
  EXPECT_EQ(corner->ScreenRect(), (Rect{970, 1525, 100, 100}));

  camera->SetEnabled(false);  // without its camera the canvas covers the screen again
  Frames(1);
  EXPECT_EQ(panel->ScreenRect(), (Rect{0, 0, 1080, 1920}));
}

TEST_F(CanvasLayoutTest, WorldCornersFollowScaleAndStartBottomLeft) {
  engine::Canvas* canvas = ui_test::MakeCanvas();
  auto* box = ui_test::MakeRect(canvas->gameObject(), "Box", {100, 40}, {0, 0}, {0, 0}, {0, 0});
  box->transform()->SetLocalScale({2, 2, 1});
  engine::UiSystem::Current().RefreshLayout();
  // The corners run bottom left, top left, top right, bottom right. Doubling the scale turns
  // 100x40 into 200x80, and the pivot at (0, 0) keeps the first corner in place.
  const auto corners = box->GetWorldCorners();
  EXPECT_EQ(corners[0], glm::vec3(0, 0, 0));
  EXPECT_EQ(corners[1], glm::vec3(0, 80, 0));
  EXPECT_EQ(corners[2], glm::vec3(200, 80, 0));
  EXPECT_EQ(corners[3], glm::vec3(200, 0, 0));
}

}  // namespace
