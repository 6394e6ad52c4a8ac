/*
 * Checks how cameras are found and ordered, and how they map between world, viewport and screen.
 * Screen points are in pixels with y growing upwards, and their z is the distance in world units
 * along the viewing direction. Projection and unprojection are tested as inverses, so a change to
 * one has to be matched in the other. The numbers rest on the fixture's 1000 by 2000 screen, which
 * has its centre at 500, 1000 and an aspect of 0.5.
 */
#include "engine/graphics/camera.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

// Starts the tests with a scene that holds no camera, so lookups see only what a test creates.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    Scenes().CreateScene("T");
    Screen::SetSize(1000, 2000);
  }
  // The screen size outlives a test, so the usual one is restored for others.
  void TearDown() override {
    Runtime::Reset();
    Screen::SetSize(1080, 1920);
  }

  // Tagged as a main camera unless told otherwise; tests that need a camera Camera::main() must
  // ignore pass another tag.
  static Camera* MakeCamera(const std::string& name, glm::vec3 position, glm::vec3 euler,
                            const std::string& tag = "MainCamera") {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
};

// Compares axis by axis, so a failure shows which coordinate is off. The tolerance is absolute and
// serves pixels and world units alike.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* untagged = MakeCamera("Side", {}, {}, "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* inactive = MakeCamera("A", {}, {});
  Camera* disabled = MakeCamera("B", {}, {});
  Camera* live = MakeCamera("C", {}, {});
  inactive->gameObject()->SetActive(false);
  disabled->SetEnabled(false);
  EXPECT_EQ(Camera::main(), live);
  // The tag matters only to main(). The full list includes the untagged camera, still leaves out
  // inactive and disabled ones, and keeps creation order.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, live}));
}

TEST_F(CameraTest, BaseCamerasAreOrderedByDepthAndOverlaysLeftOut) {
  Camera* late = MakeCamera("Late", {}, {});
  late->depth = 2;
  Camera* early = MakeCamera("Early", {}, {});
  early->depth = -1;
  Camera* overlay = MakeCamera("Ui", {}, {}, "Untagged");
  overlay->renderType = CameraRenderType::Overlay;
  // Equal depth falls back to creation order, so this one must follow the late camera.
  Camera* tie = MakeCamera("Tie", {}, {});
  tie->depth = 2;
  EXPECT_EQ(Camera::BaseCamerasInDrawOrder(), (std::vector<Camera*>{early, late, tie}));
}

// A camera 10 units behind the origin looking along +z sees +x to the right and +y up.
TEST_F(CameraTest, PerspectiveProjectsKnownPoints) {
  Camera* cam = MakeCamera("Cam", {0, 0, -10}, {0, 0, 0});
  cam->fieldOfView = 90.0f;  // half height at distance d is d
  // The last case in numbers: at distance 20 the half height is 20 and the half width 10, so x =
  // 500 + 5 / 10 * 500 = 750 and y = 1000 - 10 / 20 * 1000 = 500.
  struct Case {
    glm::vec3 world;
    glm::vec3 screen;
  } cases[] = {
      {{0, 0, 0}, {500, 1000, 10}},
      {{0, 10, 0}, {500, 2000, 10}},   // top edge
      {{-5, 0, 0}, {0, 1000, 10}},     // half width = 10 * aspect 0.5
      {{5, -10, 10}, {750, 500, 20}},  // twice as far: half as far from the centre
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
  }
  // Only the sign of z reveals such a point; callers must test it before using x and y.
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -20}).z, 0.0f);  // behind the camera
}

TEST_F(CameraTest, OrthographicIgnoresDistance) {
  Camera* cam = MakeCamera("Cam", {0, 0, -10}, {0, 0, 0});
  cam->projection = CameraProjection::Orthographic;
  // This is half the visible height, so the half width is 4 * 0.5 = 2. World x = 1 is then halfway
  // to the right edge, at pixel 750, whatever the distance.
  cam->orthographicSize = 4.0f;
  ExpectNear(cam->WorldToScreenPoint({1, 4, 0}), {750, 2000, 10});
  ExpectNear(cam->WorldToScreenPoint({1, 4, 30}), {750, 2000, 40});
  ExpectNear(cam->ScreenToWorldPoint({250, 0, 5}), {-1, -4, -5});
  Ray ray = cam->ScreenPointToRay({250, 0});
  ExpectNear(ray.direction, {0, 0, 1});
  // Orthographic rays are parallel, so the pixel shifts the origin and not the direction. The
  // origin lies on the near plane.
  ExpectNear(ray.origin, {-1, -4, -10 + cam->nearClipPlane});
}

TEST_F(CameraTest, TurnedCameraKeepsScreenRightOnItsRight) {
  // Turned 90 degrees about y the camera looks along +x and its right is -z.
  Camera* cam = MakeCamera("Cam", {-10, 0, 0}, {0, 90, 0});
  // One unit towards -z should land right of the centre column at 500, at unchanged height and ten
  // units away.
  glm::vec3 p = cam->WorldToScreenPoint({0, 0, -1});
  EXPECT_GT(p.x, 500.0f);
  EXPECT_NEAR(p.y, 1000.0f, 1e-3f);
  EXPECT_NEAR(p.z, 10.0f, 1e-4f);
  // Looking down at the floor from above (pitch 90): world +z is screen up.
  Camera* top = MakeCamera("Top", {0, 10, 0}, {90, 0, 0});
  glm::vec3 q = top->WorldToScreenPoint({0, 0, 1});
  EXPECT_NEAR(q.x, 500.0f, 1e-3f);
  EXPECT_GT(q.y, 1000.0f);
}

TEST_F(CameraTest, ViewportRectangleMapsIntoItsPixels) {
  Camera* cam = MakeCamera("Cam", {0, 0, -10}, {0, 0, 0});
  // Fractions of the screen: a quarter of 2000 is 500 up, and half of it is 1000 high, equal to
  // the full width.
  cam->rect = Rect{0.0f, 0.25f, 1.0f, 0.5f};  // letterboxed to a square
  Rect px = cam->pixelRect();
  EXPECT_EQ(px, (Rect{0, 500, 1000, 1000}));
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
  ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {500, 1000, 10});
  // The rectangle's top edge is 500 + 1000 = 1500; the depth passes through unchanged.
  ExpectNear(cam->ViewportToScreen({1, 1, 3}), {1000, 1500, 3});
  ExpectNear(cam->ViewportToScreen({0, 0, 0}), {0, 500, 0});
  // A viewport reaching past the screen is clamped to it.
  cam->rect = Rect{-0.5f, 0.5f, 1.0f, 1.0f};
  // The part off screen is cut away and not shifted: x from -500 to 500 keeps 0 to 500, and y from
  // 1000 to 3000 keeps 1000 to 2000.
  EXPECT_EQ(cam->pixelRect(), (Rect{0, 1000, 500, 1000}));
}

TEST_F(CameraTest, RayThroughAProjectedPointHitsIt) {
  Camera* cam = MakeCamera("Cam", {3, 12, -8}, {50, -20, 0});
  for (glm::vec3 target : {glm::vec3(0, 0, 0), glm::vec3(4, 0, 6), glm::vec3(-3, 1, 2)}) {
    glm::vec3 screen = cam->WorldToScreenPoint(target);
    Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    glm::vec3 toTarget = target - ray.origin;
    // The dot product gives the distance to the ray's nearest point to the target, which needs a
    // unit direction. That point equals the target only if the ray really passes through it.
    float along = glm::dot(toTarget, ray.direction);
    ExpectNear(ray.GetPoint(along), target, 2e-3f);
  }
  ExpectNear(cam->ScreenPointToRay({500, 1000}).direction, cam->transform()->forward(), 1e-4f);
}

}  // namespace
}  // namespace engine
