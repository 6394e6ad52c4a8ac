// UI widgets read from a scene file through the component registry.
#include "engine/ui/ui_components.h"

#include <gtest/gtest.h>

#include "engine/assets/scene_loader.h"
#include "engine/core/component_registry.h"
#include "engine/core/scene_manager.h"
#include "engine/engine_components.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "support/runtime_fixture.h"
#include "ui_builder.h"

namespace {

// Loads UI widgets from scene data and checks that the components come out wired and laid out.
// Engine components are registered before each test because the data names its component types as
// text. One test walks the loaded tree, one feeds in a wrong enum name, and one dumps the scene
// back to JSON.
class UiComponentsTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::RegisterEngineComponents();
  }
};

TEST_F(UiComponentsTest, SceneFileBuildsAWorkingLayout) {
  auto loaded = engine::Scenes().LoadScene(IF_TEST_DIR "/engine/ui/ui_scene.json");
  ASSERT_TRUE(loaded) << loaded.error();
  // Rectangles and the slider fill are read only after a frame has run on the loaded scene.
  Frames(1);

  auto* canvas = engine::GameObject::Find("Canvas")->GetComponent<engine::Canvas>();
  EXPECT_EQ(canvas->sortingOrder, 2);
  EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceCamera);

  engine::GameObject* gold = engine::GameObject::Find("Canvas/Gold");
  auto* goldRect = gold->GetComponent<engine::RectTransform>();
  EXPECT_EQ(goldRect->anchoredPosition(), glm::vec2(-20, -30));
  // The right edge is 760 + 300 = 1060 and the top 1810 + 80 = 1890, which is 20 and 30 px inside
  // a 1080x1920 screen, matching the anchored offset of (-20, -30).
  EXPECT_EQ(goldRect->ScreenRect(), (engine::Rect{760, 1810, 300, 80}));
  auto* image = gold->GetComponent<engine::Image>();
  EXPECT_EQ(image->sprite, "coin");
  EXPECT_EQ(image->type, engine::ImageType::Filled);
  EXPECT_FLOAT_EQ(image->VisibleFill(), 0.5f);
  EXPECT_EQ(image->color, (engine::Color{1, 0.5f, 0, 1}));
  EXPECT_FALSE(gold->GetComponent<engine::Button>()->interactable);

  auto* count = engine::GameObject::Find("Canvas/Gold/Count");
  EXPECT_EQ(count->GetComponent<engine::Text>()->alignment, engine::TextAnchor::MiddleRight);
  // The label's rectangle equals its parent's, so the raycast point below lies on both of them.
  EXPECT_EQ(count->GetComponent<engine::RectTransform>()->ScreenRect(), goldRect->ScreenRect());
  // The label does not catch the pointer, the image does (and blocks as a disabled button).
  auto& ui = engine::UiSystem::Current();
  EXPECT_EQ(ui.Raycast({900, 1850}), image);

  // "value" comes before "maxValue" in the file and must not be clamped to the default 1.
  auto* slider = engine::GameObject::Find("Canvas/Loading")->GetComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 7.0f);
  // The value 7 fills 0.7 of the width, as in a range of 0 to 10; a value clamped to 1 on loading
  // would show here as well.
  EXPECT_EQ(slider->fillRect->anchorMax, glm::vec2(0.7f, 1.0f));

  auto* toggle = engine::GameObject::Find("Canvas/Joystick")->GetComponent<engine::Toggle>();
  EXPECT_TRUE(toggle->isOn());
  // Shows that the reference to the group was resolved and that the group knows of the toggle that
  // is on.
  EXPECT_TRUE(toggle->group->AnyTogglesOn());
}

TEST_F(UiComponentsTest, BadEnumNameIsRefusedWithTheFieldNamed) {
  // "Middle" is not a full alignment name such as MiddleRight; the loader must refuse it and not
  // fall back to a default.
  auto doc = engine::Json::parse(R"({"objects": [{"name": "Label", "components": [
      {"type": "Text", "fields": {"alignment": "Middle"}}]}]})");
  auto build = engine::SceneLoader::FromJson(doc, "hud.json", "HUD");
  EXPECT_FALSE(build);
  // The error has to lead the author of a scene to the spot, so it must hold both the file name
  // and the component with its field.
  EXPECT_NE(build.error().find("hud.json"), std::string::npos) << build.error();
  EXPECT_NE(build.error().find("Text.alignment"), std::string::npos) << build.error();
}

TEST_F(UiComponentsTest, DumpWritesTheAnchoredPositionBack) {
  auto loaded = engine::Scenes().LoadScene(IF_TEST_DIR "/engine/ui/ui_scene.json");
  ASSERT_TRUE(loaded) << loaded.error();
  engine::Json dump = engine::SceneLoader::Dump(**loaded);
  // The path relies on the order in the scene file: Gold is the first child of the first object,
  // and its first component holds the anchored position.
  const auto& gold = dump["objects"][0]["children"][0];
  ASSERT_EQ(gold["name"], "Gold");
  EXPECT_EQ(gold["components"][0]["fields"]["anchoredPosition"],
            engine::Json::parse("[-20.0,-30.0]"));
}

}  // namespace
