/*
 * Checks that graphics components take their fields from scene JSON, write them back out and
 * refuse bad values. The first test loads a scene from disk, inspects the live components found
 * through the camera and object lookups, then dumps the scene and reads the resulting JSON. The
 * second wraps one faulty component at a time in a minimal scene and examines the error text. Both
 * rely on the fixture, which resets the runtime and then registers the engine components.
 */
#include "engine/graphics/graphics_components.h"

#include <gtest/gtest.h>

#include "engine/assets/scene_loader.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/engine_components.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/world_label.h"

namespace engine {
namespace {

class GraphicsComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    RegisterEngineComponents();
  }
  void TearDown() override { Runtime::Reset(); }
};

TEST_F(GraphicsComponentsTest, SceneFilesSetEveryFieldAndDumpThemBack) {
  auto loaded = Scenes().LoadScene(IF_TEST_DIR "/engine/graphics/graphics_scene.json");
  ASSERT_TRUE(loaded) << loaded.error();
  Camera* main = Camera::main();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->orthographic());
  EXPECT_FLOAT_EQ(main->orthographicSize, 7.0f);
  EXPECT_EQ(main->rect, (Rect{0, 0.1f, 1, 0.8f}));
  EXPECT_TRUE(main->Sees(4));
  EXPECT_FALSE(main->Sees(5));
  ASSERT_EQ(main->cameraStack.size(), 1u);
  EXPECT_EQ(main->cameraStack[0]->renderType, CameraRenderType::Overlay);
  EXPECT_EQ(main->cameraStack[0]->clearFlags, CameraClearFlags::DepthOnly);

  const Json dump = SceneLoader::Dump(**loaded);
  Json cam;
  // With no Camera on the first object, cam stays null and contains() returns false, so the assert
  // ends the test before any field is indexed.
  for (const Json& c : dump["objects"][0]["components"])
    if (c["type"] == "Camera") cam = c["fields"];
  ASSERT_TRUE(cam.contains("rect"));
  auto rect = cam["rect"].get<std::vector<float>>();
  ASSERT_EQ(rect.size(), 4u);
  EXPECT_FLOAT_EQ(rect[1], 0.1f);
  EXPECT_FLOAT_EQ(rect[3], 0.8f);
  EXPECT_EQ(cam["projection"], "Orthographic");
  // 31 is binary 11111, bits 0 to 4, which is why layer 4 is seen above and layer 5 is not.
  EXPECT_EQ(cam["cullingMask"], 31);
  // A stacked camera is written as a reference holding an object path, the same form the refused
  // cameraStack case below uses.
  EXPECT_EQ(cam["cameraStack"][0]["path"], "UiCamera");

  auto* renderer = GameObject::Find("Worker")->GetComponent<MeshRenderer>();
  EXPECT_EQ(renderer->primitive, PrimitiveType::Capsule);
  EXPECT_EQ(renderer->size, glm::vec3(0.8f, 1.8f, 0.8f));
  EXPECT_FALSE(GameObject::Find("Worker")->GetComponent<WorldLabel>()->faceCamera);
  EXPECT_FLOAT_EQ(GameObject::Find("Sun")->GetComponent<Light>()->intensity, 1.5f);
}

TEST_F(GraphicsComponentsTest, BadValuesAreRefusedWithTheFieldNamed) {
  struct Case {
    const char* component;
    const char* field;
  } cases[] = {
      {R"({"type": "MeshRenderer", "fields": {"primitive": "Cube"}})", "MeshRenderer.primitive"},
      {R"({"type": "Camera", "fields": {"rect": [0, 0, 1]}})", "Camera.rect"},
      {R"({"type": "Camera", "fields": {"projection": "Fisheye"}})", "Camera.projection"},
      {R"({"type": "Camera", "fields": {"cameraStack": [{"path": "Nobody", "type": "Camera"}]}})",
       "Camera.cameraStack"},
  };
  for (const Case& c : cases) {
    // The suffix closes the component list, the object, the object list and the document around
    // each fragment.
    std::string doc =
        std::string(R"({"objects": [{"name": "X", "components": [)") + c.component + "]}]}";
    auto build = SceneLoader::FromJson(Json::parse(doc), "bad.json", "B");
    EXPECT_FALSE(build) << c.component;
    EXPECT_NE(build.error().find("bad.json"), std::string::npos) << build.error();
    EXPECT_NE(build.error().find(c.field), std::string::npos) << build.error();
  }
}

}  // namespace
}  // namespace engine
