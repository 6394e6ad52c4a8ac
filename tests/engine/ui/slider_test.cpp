// Sliders: clamping, whole numbers, one notification per change, fill anchors, dragging.
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/input/pointer.h"
#include "engine/ui/image.h"
#include "support/runtime_fixture.h"
#include "ui_builder.h"

namespace {

using engine::Slider;

// Checks how a slider turns a requested value or a pointer position into a value, a fill and
// notifications. The clamp table runs on bare sliders with no scene, while the fixture builds an
// 800 px wide slider on a canvas and logs what its listener receives. Pointer tests play a
// scripted press through whole frames and then compare the value and the log.
struct ClampCase {
  float min, max;
  bool whole;
  float set, expected;
};

TEST(SliderClampTest, ValueStaysInsideTheRange) {
  // Whole numbers round to the nearest, so 3.4 gives 3 and 3.6 gives 4, and 12 is still held to
  // 10. An empty range 5..5 yields 5 for a request of 7.
  const std::vector<ClampCase> cases{
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1.0f}, {0, 1, false, -2.0f, 0.0f},
      {0, 10, true, 3.4f, 3.0f},   {0, 10, true, 3.6f, 4.0f}, {0, 10, true, 12.0f, 10.0f},
      {5, 5, false, 7.0f, 5.0f},   {1, 0, false, 2.0f, 1.0f},  // reversed range still bounds
  };
  for (const ClampCase& c : cases) {
    Slider s;
    s.minValue = c.min;
    s.maxValue = c.max;
    s.wholeNumbers = c.whole;
    s.SetValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
  }
}

class SliderTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Scenes().CreateScene("UI");
    canvas = ui_test::MakeCanvas();
    // 800x40 at the centre: x 140..940.
    auto* rt = ui_test::MakeRect(canvas->gameObject(), "Loading", {800, 40});
    ui_test::Add<engine::Image>(rt);
    slider = ui_test::Add<Slider>(rt);
    // Zero size means the fill's rectangle is exactly the span between its anchors, which the
    // slider moves.
    fill = ui_test::MakeRect(rt->gameObject(), "Fill", {0, 0});
    slider->fillRect = fill;
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
  engine::Canvas* canvas = nullptr;
  Slider* slider = nullptr;
  engine::RectTransform* fill = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, NotifiesOncePerChangeWithTheClampedValue) {
  slider->SetValue(0.5f);
  slider->SetValue(0.5f);
  // Clamped to 1 before the listener hears of it, so the log holds 1 and not 3.
  slider->SetValue(3.0f);
  slider->SetValue(1.0f);  // already clamped to 1
  slider->SetValueWithoutNotify(0.2f);
  EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_FLOAT_EQ(slider->value(), 0.2f);
}

TEST_F(SliderTest, FillSpansTheValueShareOfTheSlider) {
  slider->SetValue(0.25f);
  // No frame has run since the value changed, so the layout is refreshed by hand before the
  // rectangle is read.
  engine::UiSystem::Current().RefreshLayout();
  EXPECT_EQ(fill->anchorMin, glm::vec2(0, 0));
  EXPECT_EQ(fill->anchorMax, glm::vec2(0.25f, 1));
  // A quarter of 800 is 200 px from the left edge at 140; the height stays the full 40.
  EXPECT_EQ(fill->ScreenRect(), (engine::Rect{140, 940, 200, 40}));
}

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointer) {
  auto parsed = engine::ParsePointerScript(R"([
      {"frame": 1, "action": "down", "x": 340, "y": 960},
      {"frame": 2, "action": "move", "x": 2000, "y": 960},
      {"frame": 3, "action": "up", "x": 2000, "y": 960}])",
                                           "drag.json");
  ASSERT_TRUE(parsed) << parsed.error();
  engine::Pointer::Current().PlayScript(*parsed);
  Frames(1);
  // The press at x 340 is 200 px into the slider: (340 - 140) / 800 = 0.25.
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  Frames(2);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);  // dragged past the end: clamped
  // The release happens where the drag ended, so it changes nothing and adds no third entry.
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 1.0f}));
}

TEST_F(SliderTest, NotInteractableIgnoresThePointerButTakesCodeValues) {
  slider->interactable = false;
  auto parsed = engine::ParsePointerScript(
      R"([{"frame": 1, "action": "down", "x": 340, "y": 960}])", "press.json");
  engine::Pointer::Current().PlayScript(*parsed);
  Frames(2);
  // The same press gives 0.25 on an interactable slider.
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  slider->SetValue(0.8f);  // the loading screen drives it from code
  EXPECT_FLOAT_EQ(slider->value(), 0.8f);
}

}  // namespace
