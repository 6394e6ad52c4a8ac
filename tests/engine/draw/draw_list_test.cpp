/*
 * Builds small scenes in memory and checks what BuildDrawList makes of them: camera views holding
 * mesh batches and world labels, a flat list of UI items, and one light. No pixels are compared;
 * the tests read the returned list or call related helpers for shadow matrices, label fading and
 * widget colours. A typical test creates cameras, meshes or widgets, refreshes the UI layout if it
 * has a canvas, builds the list and compares order, counts and positions. Scene, screen size,
 * pointer and sprite cache are shared state, so the fixture resets runtime and screen around each
 * test, while tests that use the pointer or the cache release or clear it themselves.
 */
#include "engine/draw/draw_list.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/draw/shadow_frame.h"
#include "engine/graphics/light.h"
#include "engine/graphics/sprite_atlas.h"
#include "engine/graphics/world_label.h"
#include "engine/input/pointer.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_builder.h"

namespace engine {
namespace {

// Gives each test an empty scene on a 1080 x 1920 screen. The helpers hand back raw pointers that
// the tests never delete; after a Runtime::Reset inside a test, objects are built again rather
// than reused.
class DrawListTest : public ::testing::Test {
 protected:
  // The size set here is what the pixel numbers in the tests rest on: (540, 960) is the screen's
  // centre, and a centred 400-pixel square starts at x = (1080 - 400) / 2 = 340.
  void SetUp() override {
    Screen::SetSize(1080, 1920);
    Runtime::Reset();
    Scenes().CreateScene("T");
  }
  // The size is restored as well because a test may change it, as the canvas scaling one does, and
  // it would otherwise carry over to whatever runs next.
  void TearDown() override {
    Runtime::Reset();
    Screen::SetSize(1080, 1920);
  }

  // The camera stands 10 up and 10 back and is pitched 45 degrees down, so its centre ray meets
  // the floor at the world origin. Tests that place things near the origin, or that expect rays to
  // hit the floor, depend on this pose.
  static Camera* MakeCamera(const std::string& name, float depth = 0.0f) {
    GameObject* go = GameObject::Create(name);
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 10, -10});
    go->transform()->SetEulerAngles({45, 0, 0});
    Camera* cam = go->AddComponent<Camera>();
    cam->depth = depth;
    return cam;
  }

  // Returns the renderer rather than the object, so a test can chain one more change, such as
  // disabling it or marking it as a silhouette. The defaults leave the mesh on layer 0.
  static MeshRenderer* MakeMesh(PrimitiveType type, Color color, glm::vec3 position,
                                int layer = 0) {
    GameObject* go = GameObject::Create("Mesh");
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    MeshRenderer* r = go->AddComponent<MeshRenderer>();
    r->primitive = type;
    r->color = color;
    return r;
  }
};

// Nine meshes are made and two are hidden, which leaves 4 opaque boxes + 1 sphere + 2 glass boxes
// = 7 instances. Colour travels with the instance, so red and blue boxes share a batch, while
// transparency splits boxes into two.
TEST_F(DrawListTest, MeshesAreBatchedByPrimitiveWithSeeThroughOnesLast) {
  MakeCamera("Cam");
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, glass{1, 1, 1, 0.5f};
  for (int i = 0; i < 3; ++i) MakeMesh(PrimitiveType::Box, red, {float(i), 0, 0});
  MakeMesh(PrimitiveType::Box, blue, {0, 0, 5});
  MakeMesh(PrimitiveType::Sphere, red, {0, 1, 0});
  MakeMesh(PrimitiveType::Box, glass, {0, 0, 20});
  MakeMesh(PrimitiveType::Box, glass, {0, 0, 2});
  // The two ways of hiding a mesh, a disabled renderer and an inactive object, must both keep it
  // out of the batches. If either slipped through, the first batch would hold more than 4
  // instances.
  MakeMesh(PrimitiveType::Box, red, {9, 9, 9})->SetEnabled(false);
  MakeMesh(PrimitiveType::Box, red, {9, 9, 9})->gameObject()->SetActive(false);

  DrawList list = BuildDrawList();
  ASSERT_EQ(list.views.size(), 1u);
  const auto& batches = list.views[0].batches;
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].primitive, PrimitiveType::Box);
  EXPECT_FALSE(batches[0].transparent);
  EXPECT_EQ(batches[0].instances.size(), 4u);
  EXPECT_EQ(batches[1].primitive, PrimitiveType::Sphere);
  EXPECT_TRUE(batches[2].transparent);
  ASSERT_EQ(batches[2].instances.size(), 2u);
  // The farther see-through box comes first.
  EXPECT_FLOAT_EQ(batches[2].instances[0].model[3].z, 20.0f);
  // The blue box was made after the three red ones, so index 3 shows that opaque boxes keep the
  // order they were created in.
  EXPECT_EQ(batches[0].instances[3].color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(list.InstanceCount(), 7u);
}

// The silhouette flag splits a batch just as transparency does: the two opaque boxes land in
// batches 0 and 1 because one of them is marked.
TEST_F(DrawListTest, SilhouetteShapesBatchBetweenOpaqueAndSeeThroughOnes) {
  MakeCamera("Cam");
  const Color red{1, 0, 0, 1}, glass{1, 1, 1, 0.5f};
  MakeMesh(PrimitiveType::Box, red, {0, 0, 0});
  MakeMesh(PrimitiveType::Capsule, red, {1, 0, 0})->silhouette = true;
  MakeMesh(PrimitiveType::Box, red, {2, 0, 0})->silhouette = true;
  // A see-through shape already shows what is behind it: it stays with the see-through ones.
  MakeMesh(PrimitiveType::Box, glass, {3, 0, 0})->silhouette = true;
  const DrawList list = BuildDrawList();
  const auto& batches = list.views.at(0).batches;
  ASSERT_EQ(batches.size(), 4u);
  EXPECT_FALSE(batches[0].silhouette);
  EXPECT_FALSE(batches[0].transparent);
  for (int i : {1, 2}) {
    EXPECT_TRUE(batches[i].silhouette) << i;
    EXPECT_FALSE(batches[i].transparent) << i;
    EXPECT_EQ(batches[i].instances.size(), 1u) << i;
  }
  // The capsule was made before the marked box yet comes after it, so silhouette batches do not
  // simply follow creation order.
  EXPECT_EQ(batches[1].primitive, PrimitiveType::Box);
  EXPECT_EQ(batches[2].primitive, PrimitiveType::Capsule);
  EXPECT_TRUE(batches[3].transparent);
  EXPECT_FALSE(batches[3].silhouette);
}

// Opaque planes are sorted by height, highest first, and the sort has to be stable: the two tiles
// at 0.01 must keep the order they were made in. For the see-through pair, the higher and earlier
// one is the nearer one, so neither height nor creation order would give the expected far-first
// result.
TEST_F(DrawListTest, OpaqueFloorLayersComeHighestFirstAndOneHeightKeepsSceneOrder) {
  MakeCamera("Cam");
  const Color ground{0, 1, 0, 1}, floor{1, 1, 1, 1}, tile{0.5f, 0.5f, 0.5f, 1}, pad{0, 0, 1, 1};
  MakeMesh(PrimitiveType::Plane, ground, {0, -0.01f, 0});
  MakeMesh(PrimitiveType::Plane, floor, {0, 0, 0});
  MakeMesh(PrimitiveType::Plane, tile, {1, 0.01f, 0});
  MakeMesh(PrimitiveType::Plane, pad, {2, 0.02f, 0});
  MakeMesh(PrimitiveType::Plane, tile, {3, 0.01f, 0});
  // See-through pads keep their far-first order whatever their height.
  MakeMesh(PrimitiveType::Plane, {1, 1, 1, 0.5f}, {0, 0.5f, 2});
  MakeMesh(PrimitiveType::Plane, {1, 1, 1, 0.5f}, {0, 0.1f, 20});
  const DrawList list = BuildDrawList();
  const auto& batches = list.views.at(0).batches;
  ASSERT_EQ(batches.size(), 2u);
  const std::vector<MeshInstance>& opaque = batches[0].instances;
  ASSERT_EQ(opaque.size(), 5u);
  // Each pair is the expected height, then the expected x. The x tells planes of equal height
  // apart: the tiles at 0.01 were made at x = 1 and x = 3 and must come out that way round.
  const std::vector<glm::vec2> heightAndX{{0.02f, 2}, {0.01f, 1}, {0.01f, 3}, {0, 0}, {-0.01f, 0}};
  for (std::size_t i = 0; i < opaque.size(); ++i) {
    EXPECT_FLOAT_EQ(opaque[i].model[3].y, heightAndX[i].x) << i;
    EXPECT_FLOAT_EQ(opaque[i].model[3].x, heightAndX[i].y) << i;
  }
  ASSERT_TRUE(batches[1].transparent);
  EXPECT_FLOAT_EQ(batches[1].instances.at(0).model[3].z, 20.0f);
}

// The light-space clip position of a world point under a shadow matrix.
glm::vec3 ShadowClip(const glm::mat4& m, glm::vec3 p) {
  glm::vec4 c = m * glm::vec4(p, 1.0f);
  return glm::vec3(c) / c.w;
}

// Checks two properties of the shadow matrix: it reaches everything the camera can see on the
// floor, including casters 3 units tall, and it moves in whole texels when the camera moves.
TEST_F(DrawListTest, TheShadowMapCoversTheVisibleFloorAndItsCastersOnAWholeTexelGrid) {
  Camera* cam = MakeCamera("Cam");
  const glm::vec3 sun = glm::normalize(glm::vec3(0.3f, -1.0f, 0.6f));
  // Reads the camera's current transform on each call, so calling it again after the camera has
  // moved gives the matrix for the new pose while `m` keeps the old one.
  auto matrix = [&] {
    return ShadowViewProjection(cam->worldToCameraMatrix(), cam->projectionMatrix(), sun,
                                kShadowMapTexels);
  };
  glm::mat4 m = matrix();
  // Floor points under the screen's corners and centre, and a caster standing on each, all
  // land inside the map.
  for (glm::vec2 screen : {glm::vec2(0, 0), {1080, 0}, {1080, 1920}, {0, 1920}, {540, 960}}) {
    Ray ray = cam->ScreenPointToRay(screen);
    // The floor point below divides by this component, and a ray that does not go down would never
    // reach the floor in front of the camera.
    ASSERT_LT(ray.direction.y, 0.0f);
    // Solves origin.y + t * direction.y = 0 for t. For the centre ray, 10 / 0.707 is about 14.14
    // units, which ends at the world origin.
    glm::vec3 floor = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    for (float height : {0.0f, 3.0f}) {
      glm::vec3 c = ShadowClip(m, floor + glm::vec3(0, height, 0));
      EXPECT_LE(std::abs(c.x), 1.0f) << screen.x << "," << screen.y << " at " << height;
      EXPECT_LE(std::abs(c.y), 1.0f) << screen.x << "," << screen.y << " at " << height;
      EXPECT_LE(std::abs(c.z), 1.0f) << screen.x << "," << screen.y << " at " << height;
    }
  }
  // The camera glides a fraction of a texel: a world point moves by whole texels in the map,
  // so shadow edges do not crawl.
  cam->transform()->SetPosition({0.37f, 10, -9.21f});
  glm::mat4 moved = matrix();
  for (glm::vec3 p : {glm::vec3(0, 0, 0), {4, 1, 6}, {-3, 0, 12}}) {
    // Clip space runs from -1 to 1, two units across the map, so half the clip shift times the
    // map's width is the shift in texels. A clip shift of 2 / kShadowMapTexels is exactly one
    // texel.
    glm::vec2 shift = (glm::vec2(ShadowClip(moved, p)) - glm::vec2(ShadowClip(m, p))) * 0.5f *
                      static_cast<float>(kShadowMapTexels);
    // The distance to the nearest whole number is what counts, not the size of the shift; 0.02 of
    // a texel is left for rounding error.
    EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f) << p.x;
    EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f) << p.x;
  }
}

// The cut-off lies a little above the true horizon. At a pitch of 1 degree the light still points
// down slightly, its y being -sin(1°), about -0.017, and yet the view must have no shadows. The
// yaw of 30 degrees has no effect on that height.
TEST_F(DrawListTest, ViewsCastShadowsOnlyUnderASunAboveTheHorizon) {
  MakeCamera("Cam");
  MakeMesh(PrimitiveType::Box, {1, 0, 0, 1}, {0, 0, 0});
  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<Light>();
  sun->transform()->SetEulerAngles({50, 30, 0});
  EXPECT_TRUE(BuildDrawList().views.at(0).shadows);
  sun->transform()->SetEulerAngles({1, 30, 0});
  EXPECT_FALSE(BuildDrawList().views.at(0).shadows);
}

TEST_F(DrawListTest, InstanceMatrixAppliesCentreAndSizeInsideTheTransform) {
  MakeCamera("Cam");
  MeshRenderer* r = MakeMesh(PrimitiveType::Cylinder, Color::White(), {1, 2, 3});
  r->transform()->SetLocalScale({2, 2, 2});
  r->transform()->SetEulerAngles({0, 90, 0});
  r->center = {0, 0, 1};
  r->size = {1, 3, 1};
  glm::mat4 m = BuildDrawList().views[0].batches[0].instances[0].model;
  // Local +z turns to world +x and is doubled: the centre sits 2 units along +x.
  glm::vec3 origin = glm::vec3(m * glm::vec4(0, 0, 0, 1));
  EXPECT_NEAR(origin.x, 3.0f, 1e-5f);
  EXPECT_NEAR(origin.y, 2.0f, 1e-5f);
  EXPECT_NEAR(origin.z, 3.0f, 1e-5f);
  glm::vec3 top = glm::vec3(m * glm::vec4(0, 1, 0, 1));
  // The unit shape's y = 1 is stretched by size 3 and then by scale 2, giving 6. The yaw turns
  // about this axis and leaves the height alone.
  EXPECT_NEAR(top.y - origin.y, 6.0f, 1e-5f);
}

TEST_F(DrawListTest, ADrawnSpinTurnsTheShapeAboutTheWorldsUpAxisThroughItsOrigin) {
  MakeCamera("Cam");
  MeshRenderer* r = MakeMesh(PrimitiveType::Box, Color::White(), {4, 0.2f, 2});
  // This pitch points the shape's own up axis along world z. A spin about that axis would carry
  // the centre's offset into y; a spin about the world's up carries it into z, so the checks below
  // can tell the two apart.
  r->transform()->SetEulerAngles({90, 0, 0});
  r->center = {1, 0, 0};
  r->spinDegreesPerSecond = 90.0f;
  r->spinSince = Time::time() - 1.0f;  // a second of spin: a quarter turn
  glm::mat4 m = BuildDrawList().views[0].batches[0].instances[0].model;
  glm::vec3 origin = glm::vec3(m * glm::vec4(-1, 0, 0, 1));  // the unit shape's -x end
  // The centre's offset of +1 and the shape's -1 cancel, so this point sits on the spin axis and
  // must stay at the transform's x and z whatever the angle.
  EXPECT_NEAR(origin.x, 4.0f, 1e-4f);
  EXPECT_NEAR(origin.z, 2.0f, 1e-4f);
  // Local +x (the centre's offset) was world +x; a quarter turn about up makes it world -z.
  glm::vec3 centre = glm::vec3(m * glm::vec4(0, 0, 0, 1));
  EXPECT_NEAR(centre.x, 4.0f, 1e-4f);
  EXPECT_NEAR(centre.y, 0.2f, 1e-4f);
  EXPECT_NEAR(centre.z, 1.0f, 1e-4f);
  EXPECT_EQ(r->transform()->position(), glm::vec3(4, 0.2f, 2)) << "the transform stays";
}

// Views come in order of camera depth, each base camera followed at once by its stack. `late` is
// made first but has the greater depth, so it comes last; `loose` is an overlay in nobody's stack
// and gets no view at all.
TEST_F(DrawListTest, ViewsFollowDepthThenEachStackAndObeyCullingMasks) {
  Camera* late = MakeCamera("Late", 5);
  Camera* early = MakeCamera("Early", 1);
  Camera* ui = MakeCamera("UiCam");
  ui->gameObject()->SetTag("Untagged");
  ui->renderType = CameraRenderType::Overlay;
  // The mask has one bit per layer. This camera sees layer 5 alone, which holds the sphere; `late`
  // gets the opposite mask and sees just the box; `early` keeps its default mask and sees both.
  ui->cullingMask = 1 << 5;
  Camera* loose = MakeCamera("LooseOverlay");
  loose->renderType = CameraRenderType::Overlay;
  early->cameraStack.push_back(ui);
  MakeMesh(PrimitiveType::Box, Color::White(), {0, 0, 0});
  MakeMesh(PrimitiveType::Sphere, Color::White(), {0, 0, 0}, 5);
  late->cullingMask = ~(1 << 5);

  DrawList list = BuildDrawList();
  ASSERT_EQ(list.views.size(), 3u);
  EXPECT_EQ(list.views[0].camera, early);
  EXPECT_EQ(list.views[1].camera, ui);
  EXPECT_EQ(list.views[2].camera, late);
  EXPECT_EQ(list.views[0].batches.size(), 2u);
  ASSERT_EQ(list.views[1].batches.size(), 1u);
  EXPECT_EQ(list.views[1].batches[0].primitive, PrimitiveType::Sphere);
  EXPECT_EQ(list.views[1].clear, CameraClearFlags::DepthOnly);  // overlays keep the image below
  ASSERT_EQ(list.views[2].batches.size(), 1u);
  EXPECT_EQ(list.views[2].batches[0].primitive, PrimitiveType::Box);
  // A disabled overlay drops out of its stack.
  ui->SetEnabled(false);
  EXPECT_EQ(BuildDrawList().views.size(), 2u);
}

TEST_F(DrawListTest, WorldLabelsKeepTheirRotationUnlessMarkedToFaceTheCamera) {
  Camera* cam = MakeCamera("Cam");
  GameObject* flat = GameObject::Create("Flat");
  flat->transform()->SetPosition({1, 0.1f, 2});
  flat->transform()->SetEulerAngles({90, 0, 0});
  flat->transform()->SetLocalScale({1, 0.5f, 1});
  Text* flatText = flat->AddComponent<Text>();
  flatText->text = "3/10";
  flatText->fontSize = 100;
  GameObject* facing = GameObject::Create("Facing");
  facing->transform()->SetPosition({0, 2, 0});
  facing->AddComponent<Text>()->text = "<color=#FF0000>hi</color>";
  facing->AddComponent<WorldLabel>();
  GameObject::Create("Empty")->AddComponent<Text>();  // nothing to show

  std::vector<LabelItem> labels = BuildDrawList().views[0].labels;
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].text, "3/10");
  EXPECT_FLOAT_EQ(labels[0].lineHeight, 1.0f);  // 100 / 50 * 0.5
  glm::vec3 up = labels[0].rotation * glm::vec3(0, 1, 0);
  EXPECT_NEAR(up.z, 1.0f, 1e-5f);  // lying flat, reading towards +z
  EXPECT_EQ(labels[0].position, glm::vec3(1, 0.1f, 2));
  glm::quat camRot = cam->transform()->rotation();
  // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1
  // when the two match; the absolute value accepts both.
  EXPECT_NEAR(glm::abs(glm::dot(labels[1].rotation, camRot)), 1.0f, 1e-5f);
  EXPECT_EQ(labels[1].text, "<color=#FF0000>hi</color>");  // markup is the renderer's business
}

TEST_F(DrawListTest, LabelsKeepTheTopStripClearWhenAsked) {
  struct Case {
    const char* what;
    float viewportY;  // where the label's centre shows
    float hiddenAbove;
    float alpha;  // -1: not drawn
  };
  const Case cases[] = {
      {"low on the screen", 0.5f, 0.92f, 1.0f},
      {"in the fade band", 0.895f, 0.92f, 0.5f},
      {"under the strip", 0.95f, 0.92f, -1.0f},
      {"no strip asked for", 0.95f, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    // Each case needs an empty scene, since the label count below must take in this case's label
    // alone. The reset also means the camera has to be made again before its ray is used.
    Runtime::Reset();
    Scenes().CreateScene("T");
    Camera* cam = MakeCamera("Cam");
    // A point at the wanted height of the screen, ten units in front of the camera.
    Ray ray = cam->ScreenPointToRay({540.0f, c.viewportY * 1920.0f});
    GameObject* go = GameObject::Create("Label");
    go->transform()->SetPosition(ray.GetPoint(10.0f));
    go->AddComponent<Text>()->text = "450";
    go->AddComponent<WorldLabel>()->hiddenAbove = c.hiddenAbove;
    std::vector<LabelItem> labels = BuildDrawList().views[0].labels;
    // A label under the strip must be missing from the list altogether, not listed with an alpha
    // of 0.
    if (c.alpha < 0.0f) {
      EXPECT_TRUE(labels.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(labels.size(), 1u) << c.what;
    EXPECT_NEAR(labels[0].color.a, c.alpha, 1e-3f) << c.what;
  }
}

// SideEdgeAlpha is tested directly with corner points, because the draw list itself just carries
// the wish as a flag.
TEST_F(DrawListTest, WholeLabelsFadeOutBeforeTheSideEdgesCutThem) {
  Camera* cam = MakeCamera("Cam");
  // Projection times view takes world points to clip space, the form in which SideEdgeAlpha is
  // given the camera.
  const glm::mat4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix();
  // A label two units wide, its left corner at screen fraction `left`, ten units away.
  auto labelAt = [&](float left) {
    Ray ray = cam->ScreenPointToRay({left * 1080.0f, 960.0f});
    glm::vec3 a = ray.GetPoint(10.0f);
    glm::vec3 right = cam->transform()->right();
    glm::vec3 up = 0.5f * cam->transform()->up();
    // Bottom left, bottom right, top left, top right. The offsets run along the camera's own right
    // and up, so the label faces the screen and both left corners show at the same fraction
    // `left`.
    return std::vector<glm::vec3>{a, a + 2.0f * right, a + up, a + 2.0f * right + up};
  };
  struct Case {
    const char* what;
    float left;
    float alpha;
  };
  // The middle case puts the left corners half a band in from the edge and expects half strength.
  // The last one starts 0.02 of the screen outside, where being partly visible is still not enough
  // to be shown.
  const Case cases[] = {
      {"well inside", 0.3f, 1.0f},
      {"half the fade band from the left edge", 0.5f * kLabelFadeBand, 0.5f},
      {"cut by the left edge", -0.02f, 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(SideEdgeAlpha(clip, labelAt(c.left)), c.alpha, 1e-3f) << c.what;
  // Past the right edge: its right corner is off screen.
  std::vector<glm::vec3> corners = labelAt(0.9f);
  EXPECT_FLOAT_EQ(SideEdgeAlpha(clip, corners), 0.0f);
  // Behind the camera nothing shows.
  EXPECT_FLOAT_EQ(SideEdgeAlpha(clip, {glm::vec3(0, 10, -20)}), 0.0f);
  // The marker's wish reaches the draw list.
  GameObject* go = GameObject::Create("Label");
  go->transform()->SetPosition({0, 2, 0});
  go->AddComponent<Text>()->text = "12";
  go->AddComponent<WorldLabel>()->wholeOnScreen = true;
  std::vector<LabelItem> labels = BuildDrawList().views[0].labels;
  // A whole-on-screen label stays in the list with its flag set, unlike one under the top strip,
  // which is left out.
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_TRUE(labels[0].wholeOnScreen);
}

// Text below a canvas must turn up once, as a UI item, and not as a world label too, even though
// both kinds use the same Text component.
TEST_F(DrawListTest, LabelsUnderACanvasAreUiNotWorld) {
  MakeCamera("Cam");
  Canvas* canvas = ui_test::MakeCanvas();
  Text* t = ui_test::Add<Text>(ui_test::MakeRect(canvas->gameObject(), "Label", {200, 50}));
  t->text = "Gold";
  t->fontSize = 40;
  Screen::SetSize(540, 960);  // the canvas scales by one half
  // The layout is refreshed after the size change, so the list is built from rects that fit the
  // new screen.
  UiSystem::Current().RefreshLayout();
  DrawList list = BuildDrawList();
  EXPECT_TRUE(list.views[0].labels.empty());
  ASSERT_EQ(list.ui.size(), 1u);
  EXPECT_EQ(list.ui[0].kind, UiItemKind::Text);
  // With the canvas at half scale, the font of 40 becomes 20 pixels and the width of 200 becomes
  // 100; centred on a 540-pixel screen, the left edge is (540 - 100) / 2 = 220.
  EXPECT_NEAR(list.ui[0].fontPixels, 20.0f, 1e-4f);
  EXPECT_NEAR(list.ui[0].rect.width, 100.0f, 1e-3f);
  EXPECT_NEAR(list.ui[0].rect.x, 220.0f, 1e-3f);
}

// The canvas with the higher order is made first, so creation order alone would put the popup at
// the front of the list. No camera is made here: UI items do not depend on one.
TEST_F(DrawListTest, UiIsOrderedBottomCanvasFirstAndDepthFirstInside) {
  Canvas* top = ui_test::MakeCanvas(10, "Top");
  Canvas* bottom = ui_test::MakeCanvas(0, "Bottom");
  auto* panel = ui_test::MakeRect(bottom->gameObject(), "Panel", {400, 400});
  ui_test::Add<Image>(panel)->color = {0, 1, 0, 1};
  ui_test::Add<Image>(ui_test::MakeRect(panel->gameObject(), "Icon", {50, 50}))->sprite = "coin";
  ui_test::Add<Image>(ui_test::MakeRect(top->gameObject(), "Popup", {100, 100}))->color = {1, 0, 0,
                                                                                           1};
  auto* hidden = ui_test::MakeRect(bottom->gameObject(), "Hidden", {10, 10});
  ui_test::Add<Image>(hidden);
  hidden->gameObject()->SetActive(false);
  ui_test::Add<Image>(ui_test::MakeRect(bottom->gameObject(), "Clear", {10, 10}))->color =
      Color::Clear();
  UiSystem::Current().RefreshLayout();

  DrawList list = BuildDrawList();
  // The panel, its child icon, then the popup of the upper canvas. The inactive image and the one
  // with a fully clear colour add nothing.
  ASSERT_EQ(list.ui.size(), 3u);
  EXPECT_EQ(list.ui[0].color, glm::vec4(0, 1, 0, 1));
  EXPECT_FALSE(list.ui[0].sprite);
  EXPECT_TRUE(list.ui[1].sprite);
  EXPECT_EQ(list.ui[2].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(list.ui[0].rect, (Rect{340, 760, 400, 400}));
}

// Needs a "UI" atlas that has coin and panel sprites but no gold_bar. The cache is cleared first
// and last so that atlases loaded by other tests do not matter here, nor these to them.
TEST_F(DrawListTest, ImagesAreDrawnFromTheirAtlasOrAsPlaceholders) {
  SpriteAtlas::ClearCache();
  Canvas* canvas = ui_test::MakeCanvas();
  auto image = [&](const char* name, const char* atlas, const char* sprite, glm::vec2 size) {
    Image* i = ui_test::Add<Image>(ui_test::MakeRect(canvas->gameObject(), name, size));
    i->spriteAtlas = atlas;
    i->sprite = sprite;
    return i;
  };
  image("Coin", "UI", "coin", {80, 80});
  image("NoSuchSprite", "UI", "gold_bar", {80, 80});
  image("NoSuchAtlas", "Nope", "coin", {80, 80});
  image("Panel", "UI", "panel", {400, 40})->type = ImageType::Sliced;
  UiSystem::Current().RefreshLayout();
  DrawList list = BuildDrawList();
  ASSERT_EQ(list.ui.size(), 4u);
  const Sprite* coin = SpriteAtlas::Get("UI")->Find("coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(list.ui[0].atlas, "UI");
  EXPECT_EQ(list.ui[0].uv0, coin->uv0);
  EXPECT_EQ(list.ui[0].uv1, coin->uv1);
  EXPECT_EQ(list.ui[0].border, glm::vec4(0.0f));  // a simple image stretches as a whole
  // A missing sprite and a missing atlas end the same way: the item still counts as a sprite but
  // names no atlas, which marks it as a placeholder.
  for (int i : {1, 2}) {
    EXPECT_TRUE(list.ui[static_cast<std::size_t>(i)].sprite) << i;
    EXPECT_TRUE(list.ui[static_cast<std::size_t>(i)].atlas.empty()) << i;
  }
  // The panel's 28-pixel corners would overlap in a 40-pixel-high bar: they shrink to fit.
  const UiItem& panel = list.ui[3];
  EXPECT_EQ(panel.atlas, "UI");
  // Across the bar there is room, 28 + 28 = 56 out of 400, so the side border keeps its size.
  // Vertically 56 does not fit into 40, so the two borders must shrink until together they fill
  // the height exactly.
  EXPECT_FLOAT_EQ(panel.border.x, 28.0f);
  EXPECT_FLOAT_EQ(panel.border.y + panel.border.w, panel.rect.height);
  EXPECT_GT(panel.borderUv.x, 0.0f);
  // The missing atlas is reported once, however many frames ask for it.
  BuildDrawList();
  SpriteAtlas::ClearCache();
}

TEST_F(DrawListTest, FilledImagesAreCutAlongTheirFill) {
  Canvas* canvas = ui_test::MakeCanvas();
  // The full image is 100 x 100 at (490, 910). A quarter fill from the far end starts 75 pixels
  // along: 490 + 75 = 565 across, 910 + 75 = 985 vertically. Straight fills are finished by
  // cutting the rect, so the shader gets 1; a radial fill cannot be cut that way, so it keeps its
  // whole rect and passes on 0.25.
  struct Case {
    FillMethod method;
    int origin;
    Rect expected;
    float fill;  // what is left for the shader
  } cases[] = {
      {FillMethod::Horizontal, 0, {490, 910, 25, 100}, 1.0f},
      {FillMethod::Horizontal, 1, {565, 910, 25, 100}, 1.0f},
      {FillMethod::Vertical, 0, {490, 910, 100, 25}, 1.0f},
      {FillMethod::Vertical, 1, {490, 985, 100, 25}, 1.0f},
      {FillMethod::Radial360, 0, {490, 910, 100, 100}, 0.25f},
  };
  for (const Case& c : cases) {
    // Starting from an empty scene with a canvas of its own keeps each case to exactly one UI
    // item.
    Runtime::Reset();
    Scenes().CreateScene("T");
    canvas = ui_test::MakeCanvas();
    Image* image = ui_test::Add<Image>(ui_test::MakeRect(canvas->gameObject(), "Bar", {100, 100}));
    image->type = ImageType::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = 0.25f;
    UiSystem::Current().RefreshLayout();
    DrawList list = BuildDrawList();
    ASSERT_EQ(list.ui.size(), 1u);
    EXPECT_EQ(list.ui[0].rect, c.expected) << static_cast<int>(c.method) << " origin " << c.origin;
    EXPECT_FLOAT_EQ(list.ui[0].fill, c.fill);
  }
}

TEST_F(DrawListTest, PressedAndDisabledButtonsLookDifferent) {
  Canvas* canvas = ui_test::MakeCanvas();
  auto* rect = ui_test::MakeRect(canvas->gameObject(), "Start", {200, 100});
  Image* face = ui_test::Add<Image>(rect);
  Button* button = ui_test::Add<Button>(rect);
  Text* caption = ui_test::Add<Text>(ui_test::MakeRect(rect->gameObject(), "Caption", {200, 100}));
  caption->text = "Go";
  UiSystem::Current().RefreshLayout();
  EXPECT_EQ(WidgetColor(*face), glm::vec4(1));

  // This is the screen's centre, inside the button. The caption covers the same area, yet the
  // press must still reach the button.
  Pointer::SetLiveState(true, 540, 960);
  // Setting the pointer state is not enough: the press, and later the release, take effect when
  // the runtime steps.
  Runtime::Instance().Step();
  ASSERT_EQ(UiSystem::Current().pressed(), button);
  glm::vec4 pressed = WidgetColor(*face);
  EXPECT_LT(pressed.r, 0.9f);
  EXPECT_EQ(pressed.a, 1.0f);
  EXPECT_EQ(WidgetColor(*caption), glm::vec4(1));  // only the button's own graphic is tinted

  Pointer::SetLiveState(false, 540, 960);
  Runtime::Instance().Step();
  EXPECT_EQ(WidgetColor(*face), glm::vec4(1));
  // No step follows, because the tint is worked out from the button's state whenever WidgetColor
  // is asked. Disabled shows as a lower alpha, pressed as a darker colour with alpha still at 1.
  button->interactable = false;
  EXPECT_LT(WidgetColor(*face).a, 1.0f);
}

TEST_F(DrawListTest, LightComesFromTheFirstEnabledLightOrADefault) {
  // With no light in the scene the list still carries a usable one, pointing down and of unit
  // length. It needs no camera either.
  DirectionalLight fallback = BuildDrawList().light;
  EXPECT_LT(fallback.direction.y, 0.0f);
  EXPECT_NEAR(glm::length(fallback.direction), 1.0f, 1e-5f);
  GameObject* off = GameObject::Create("Off");
  // Made before the sun, so picking the first light without checking whether it is enabled would
  // fail the checks below.
  off->AddComponent<Light>()->SetEnabled(false);
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({90, 0, 0});  // straight down
  Light* light = sun->AddComponent<Light>();
  light->color = {1, 0.5f, 0, 1};
  light->intensity = 2.0f;
  DirectionalLight l = BuildDrawList().light;
  EXPECT_NEAR(l.direction.y, -1.0f, 1e-5f);
  // The colour arrives already multiplied by the intensity: (1, 0.5, 0) * 2 = (2, 1, 0). Values
  // above 1 are not clamped.
  EXPECT_EQ(l.color, glm::vec3(2, 1, 0));
  light->skyColor = {0.5f, 0.6f, 1, 1};
  light->groundColor = {0.4f, 0.3f, 0.2f, 1};
  l = BuildDrawList().light;
  // Sky and ground colours are passed on as they were set; the intensity of 2 does not scale them.
  EXPECT_EQ(l.sky, glm::vec3(0.5f, 0.6f, 1));
  EXPECT_EQ(l.ground, glm::vec3(0.4f, 0.3f, 0.2f));
}

}  // namespace
}  // namespace engine
