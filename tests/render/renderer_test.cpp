// The renderer under a real (virtual) display: a fixture scene drawn from a known camera,
// checked at pixels whose world or screen position is known.
#include "engine/render/renderer.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/draw/draw_list.h"
#include "engine/engine_components.h"
#include "engine/graphics/camera.h"
#include "engine/input/pointer.h"
#include "engine/render/window.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/game_setup.h"

namespace engine::render {
namespace {

struct Rgba {
  int r, g, b, a;
};

class RendererTest : public ::testing::Test {
 protected:
  // One window for the whole program: reconnecting to the display for every test is slow and
  // gains nothing.
  static void SetUpTestSuite() {
    Result<std::unique_ptr<Window>> window =
        Window::Create(WindowOptions{"render test", {540, 960}, true});
    if (!window) {
      setupError_ = window.error();
      return;
    }
    window_ = std::move(window).value().release();
    Result<std::unique_ptr<Renderer>> renderer = Renderer::Create();
    if (renderer)
      renderer_ = std::move(renderer).value().release();
    else
      setupError_ = renderer.error();
  }
  static void TearDownTestSuite() {
    delete renderer_;
    delete window_;
    renderer_ = nullptr;
    window_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(window_ && renderer_) << setupError_;
    ResizeTo({540, 960});
    Screen::SetSize(540, 960);  // a previous test's teardown may have changed it
    renderer_->SetWorldScale(1.0f);
    Runtime::Reset();
    RegisterEngineComponents();
    auto loaded = Scenes().LoadScene(IF_TEST_DIR "/render/render_scene.json");
    ASSERT_TRUE(loaded) << loaded.error();
    Runtime::Instance().Step();
  }
  void TearDown() override {
    Runtime::Reset();
    Screen::SetSize(1080, 1920);
  }

  // Asks for a new window size and waits (up to two seconds) for the framebuffer to follow.
  static void ResizeTo(glm::ivec2 size) {
    if (window_->framebufferSize() != size) window_->SetSize(size);
    for (int i = 0; i < 200 && window_->framebufferSize() != size; ++i) {
      window_->PollEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    window_->PollEvents();
  }

  void Frame() {
    size_ = window_->framebufferSize();
    renderer_->Draw(BuildDrawList(), size_);
    pixels_ = renderer_->ReadPixels(size_);
  }
  // Out of the picture reads as an impossible colour, so a wrong projection fails, not crashes.
  Rgba Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) return {-1, -1, -1, -1};
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.x) +
                     static_cast<std::size_t>(x)) *
                    4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
  }
  Rgba At(glm::vec3 world) const {
    glm::vec3 s = Camera::main()->WorldToScreenPoint(world);
    return Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  // Pixels inside a screen rectangle that pass `test`.
  template <class Test>
  int Count(int x0, int y0, int x1, int y1, Test test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(Pixel(x, y)) ? 1 : 0;
    return n;
  }

  static inline Window* window_ = nullptr;
  static inline Renderer* renderer_ = nullptr;
  static inline std::string setupError_;
  glm::ivec2 size_{0};
  std::vector<std::uint8_t> pixels_;
};

bool IsRed(Rgba c) {
  return c.r > 150 && c.g < 40 && c.b < 40;
}
bool IsWhite(Rgba c) {
  return c.r > 200 && c.g > 200 && c.b > 200;
}
bool IsYellow(Rgba c) {
  return c.r > 200 && c.g > 200 && c.b < 80;
}

TEST_F(RendererTest, FloorBoxAndBackgroundAtKnownPixels) {
  Frame();
  ASSERT_EQ(size_, glm::ivec2(540, 960));
  Rgba floor = At({-3, 0, 3});
  // A grey floor, turned to the sky: its ambient leans a little blue, never far off grey.
  EXPECT_GT(floor.b, floor.r);
  EXPECT_NEAR(floor.r, floor.b, 14);
  EXPECT_GT(floor.r, 90);  // lit, never black
  EXPECT_LT(floor.r, 160);
  EXPECT_TRUE(IsRed(At({0, 0.5f, -0.5f}))) << "front face of the red box";
  EXPECT_TRUE(IsRed(At({0.2f, 1.0f, 0.2f}))) << "top face of the red box";
  // The top of the picture looks past the floor's far edge: the camera's clear colour.
  Rgba sky = Pixel(270, 955);
  EXPECT_NEAR(sky.r, 51, 1);
  EXPECT_NEAR(sky.g, 77, 1);
  EXPECT_NEAR(sky.b, 204, 1);
  // Faces towards the light are brighter than faces turned away.
  EXPECT_GT(At({0.2f, 1.0f, 0.2f}).r, At({0, 0.5f, -0.5f}).r);
}

// The world drawn at half the framebuffer's size is stretched over the whole screen: the same
// shapes and sky at the same pixels, while the world's labels and the UI are drawn at full size
// over it, in the same number of calls.
TEST_F(RendererTest, AWorldDrawnAtHalfSizeFillsTheScreenUnderSharpLabelsAndUi) {
  Frame();
  const int fullCalls = renderer_->lastDrawCalls();
  // The box moves between the frames, so what the last full-size frame left is not mistaken
  // for this one.
  GameObject::Find("RedBox")->transform()->SetPosition({1.5f, 0.5f, 1.0f});
  renderer_->SetWorldScale(0.5f);
  Frame();
  ASSERT_EQ(size_, glm::ivec2(540, 960));
  EXPECT_TRUE(IsRed(At({1.5f, 0.5f, 0.5f}))) << "front face of the moved red box";
  EXPECT_TRUE(IsRed(At({1.7f, 1.0f, 1.2f}))) << "top face of the moved red box";
  EXPECT_FALSE(IsRed(At({0, 0.5f, -0.5f}))) << "where the box stood";
  Rgba sky = Pixel(270, 955);  // the top of the screen: a world drawn in one corner misses it
  EXPECT_NEAR(sky.r, 51, 2);
  EXPECT_NEAR(sky.g, 77, 2);
  EXPECT_NEAR(sky.b, 204, 2);
  EXPECT_GT(At({-3, 0, 3}).r, 90) << "the floor, lit";
  // The label's stem is two or three screen pixels wide: a label drawn with the world at half
  // size would smear it into the floor.
  const glm::vec3 centre{-3, 2, 0};
  const Transform* cam = Camera::main()->transform();
  EXPECT_TRUE(IsWhite(At(centre)));
  EXPECT_TRUE(IsWhite(At(centre + cam->up() * 0.6f)));
  EXPECT_FALSE(IsWhite(At(centre + cam->right() * 0.9f)));
  Rgba badge = Pixel(60, 920);
  EXPECT_EQ(badge.r, 0);
  EXPECT_EQ(badge.g, 255);
  EXPECT_EQ(badge.b, 0);
  EXPECT_GT(Count(330, 850, 530, 950, IsYellow), 300);
  EXPECT_EQ(renderer_->lastDrawCalls(), fullCalls);
  // Out of range asks are held to what the renderer allows.
  renderer_->SetWorldScale(0.0f);
  EXPECT_FLOAT_EQ(renderer_->worldScale(), 0.25f);
  renderer_->SetWorldScale(3.0f);
  EXPECT_FLOAT_EQ(renderer_->worldScale(), 1.0f);
}

TEST_F(RendererTest, WorldLabelShowsItsGlyphFacingTheCamera) {
  Frame();
  // "I" three units high at (-3, 2, 0) in the camera's plane: its stem runs up and down the
  // label's centre line, the space beside it is empty.
  const glm::vec3 centre{-3, 2, 0};
  const Transform* cam = Camera::main()->transform();
  EXPECT_TRUE(IsWhite(At(centre)));
  EXPECT_TRUE(IsWhite(At(centre + cam->up() * 0.6f))) << "upper part of the stem";
  EXPECT_TRUE(IsWhite(At(centre - cam->up() * 0.6f))) << "lower part of the stem";
  EXPECT_FALSE(IsWhite(At(centre + cam->right() * 0.9f)));
  EXPECT_FALSE(IsWhite(At(centre - cam->right() * 0.9f)));
}

TEST_F(RendererTest, UiDrawsOverTheWorldWithMarkupColoursAndChineseGlyphs) {
  Frame();
  Rgba badge = Pixel(60, 920);
  EXPECT_EQ(badge.r, 0);
  EXPECT_EQ(badge.g, 255);
  EXPECT_EQ(badge.b, 0);
  // "金" in yellow markup inside the gold rectangle (330..530 x 850..950): only the fallback
  // font has the glyph, so these pixels exist only when it is used.
  EXPECT_GT(Count(330, 850, 530, 950, IsYellow), 300);
  EXPECT_EQ(Count(330, 850, 530, 950, IsWhite), 0);
}

TEST_F(RendererTest, RadialFillsAndSpritePlaceholdersAreShaped) {
  Frame();
  auto magenta = [](Rgba c) { return c.r > 240 && c.g < 10 && c.b > 240; };
  auto orange = [](Rgba c) { return c.r > 240 && std::abs(c.g - 128) < 12 && c.b < 10; };
  // A quarter filled clockwise from the top: only the top-right quadrant of 10..110 shows.
  EXPECT_TRUE(magenta(Pixel(85, 85)));
  EXPECT_FALSE(magenta(Pixel(85, 35)));
  EXPECT_FALSE(magenta(Pixel(35, 35)));
  EXPECT_FALSE(magenta(Pixel(35, 85)));
  // The sprite stands in as a rounded tile over 130..230: solid inside, cut at the corners.
  EXPECT_TRUE(orange(Pixel(180, 60)));
  EXPECT_FALSE(orange(Pixel(131, 11)));
  EXPECT_FALSE(orange(Pixel(229, 109)));
}

TEST_F(RendererTest, SpritesAreDrawnFromTheirAtlasTintedByTheImage) {
  Image* tile = GameObject::Find("Canvas/Tile")->GetComponent<Image>();
  ASSERT_NE(tile, nullptr);
  auto orange = [](Rgba c) { return c.r > 240 && std::abs(c.g - 128) < 14 && c.b < 12; };
  // The placeholder is a rounded tile: its corner region at (218, 98) is still filled.
  Frame();
  EXPECT_TRUE(orange(Pixel(218, 98)));
  // The atlas's "round" is a white disc 47 pixels across this 100-pixel image: tinted orange
  // inside, the picture's clear corners let the floor through.
  tile->spriteAtlas = "UI";
  tile->sprite = "round";
  Frame();
  EXPECT_TRUE(orange(Pixel(180, 60)));
  EXPECT_TRUE(orange(Pixel(220, 60)));
  EXPECT_FALSE(orange(Pixel(218, 98)));
  EXPECT_FALSE(orange(Pixel(133, 13)));
}

TEST_F(RendererTest, SolidShapesShadowTheFloorAlongTheLight) {
  // The sun from the west: the red box's shadow falls east of it on the floor.
  GameObject::Find("Sun")->transform()->SetEulerAngles({60, 90, 0});
  Frame();
  Rgba east = At({0.8f, 0.0f, 0.0f});
  Rgba west = At({-0.8f, 0.0f, 0.0f});
  Rgba open = At({-3.0f, 0.0f, 3.0f});
  EXPECT_LT(east.r, west.r - 20) << "no shadow east of the box";
  EXPECT_NEAR(west.r, open.r, 3) << "the lit side is shaded";
  // A second box overlapping the first's shadow darkens it no further: one shadow per pixel.
  GameObject* second = GameObject::Create("Second");
  second->transform()->SetPosition({0.0f, 0.5f, 0.3f});
  auto* r = second->AddComponent<MeshRenderer>();
  r->color = {1, 0, 0, 1};
  Frame();
  EXPECT_NEAR(At({0.8f, 0.0f, 0.0f}).r, east.r, 2);
  // A sun at the horizon casts none.
  GameObject::Find("Sun")->transform()->SetEulerAngles({0, 90, 0});
  Frame();
  EXPECT_NEAR(At({1.5f, 0.0f, 0.0f}).r, At({-3.0f, 0.0f, 3.0f}).r, 3);
}

TEST_F(RendererTest, HiddenSilhouetteShapesShowPaleThroughWhatStandsInFront) {
  // A tall grey wall between the camera and a green box behind it.
  GameObject* wall = GameObject::Create("Wall");
  wall->transform()->SetPosition({0.0f, 1.5f, -2.0f});
  auto* wallMesh = wall->AddComponent<MeshRenderer>();
  wallMesh->size = {3.0f, 3.0f, 0.3f};
  wallMesh->color = {0.4f, 0.4f, 0.4f, 1};
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->transform()->SetPosition({-1.0f, 0.5f, 0.0f});
  auto* hiddenMesh = hidden->AddComponent<MeshRenderer>();
  hiddenMesh->color = {0, 1, 0, 1};
  const glm::vec3 behind{-1.0f, 0.5f, -0.5f};  // on the hidden box's face, seen through the wall
  const glm::vec3 bare{1.0f, 0.5f, -2.2f};     // the wall's face where nothing is behind it
  Frame();
  Rgba plain = At(behind);
  EXPECT_NEAR(plain.r, At(bare).r, 3) << "unmarked: the wall hides the box";
  hiddenMesh->silhouette = true;
  Frame();
  Rgba through = At(behind);
  EXPECT_GT(through.g, plain.g + 30) << "marked: the box shows through";
  EXPECT_NEAR(At(bare).g, plain.g, 3) << "the rest of the wall is untouched";
  // Where nothing hides it, a marked shape is drawn as it is.
  wall->SetActive(false);
  Frame();
  Rgba open = At(behind);
  EXPECT_GT(open.g, 150);
  EXPECT_LT(open.r, 60);
}

TEST_F(RendererTest, DrawCallsGrowWithBatchesNotWithObjects) {
  Frame();
  // Plane and box batches, the boxes' shadows, one call for the labels and one for the UI.
  EXPECT_EQ(renderer_->lastDrawCalls(), 5);
  for (int i = 0; i < 40; ++i) {
    GameObject* go = GameObject::Create("Crate");
    go->transform()->SetPosition(
        {static_cast<float>(i % 8) - 4.0f, 0.5f, static_cast<float>(i / 8)});
    auto* r = go->AddComponent<MeshRenderer>();
    r->primitive = i % 2 ? PrimitiveType::Box : PrimitiveType::Sphere;
    r->color = {static_cast<float>(i) / 40.0f, 0.5f, 0.2f, 1.0f};
  }
  // Images and labels taking turns still share the UI's one call.
  GameObject* canvas = GameObject::Find("Canvas");
  for (int i = 0; i < 6; ++i) {
    GameObject* go = GameObject::Create("Widget");
    go->transform()->SetParent(canvas->transform(), false);
    go->AddComponent<RectTransform>()->sizeDelta = {80, 40};
    if (i % 2)
      go->AddComponent<Text>()->text = "x";
    else
      go->AddComponent<Image>();
  }
  UiSystem::Current().RefreshLayout();
  Frame();
  // One more batch for the spheres and one for their shadows.
  EXPECT_EQ(renderer_->lastDrawCalls(), 7);
}

TEST_F(RendererTest, EveryShippedLevelDrawsInAtMostFiftyCalls) {
  game::RegisterGameComponents();
  std::vector<std::filesystem::path> levels;
  for (const auto& entry : std::filesystem::directory_iterator(IF_SOURCE_DIR "/assets/scenes"))
    if (entry.path().filename().string().rfind("Level", 0) == 0 && entry.path().extension() == ".json")
      levels.push_back(entry.path());
  ASSERT_FALSE(levels.empty());
  for (const auto& level : levels) {
    auto loaded = Scenes().LoadScene(level.string());
    ASSERT_TRUE(loaded) << loaded.error();
    for (int i = 0; i < 30; ++i) Runtime::Instance().Step();
    Frame();
    EXPECT_GT(BuildDrawList().InstanceCount(), 10u) << level;
    RecordProperty("draw_calls_" + level.stem().string(), renderer_->lastDrawCalls());
    EXPECT_LE(renderer_->lastDrawCalls(), 50) << level;
  }
}

TEST_F(RendererTest, ResizedWindowResizesScreenAndPicture) {
  ResizeTo({300, 400});
  ASSERT_EQ(window_->framebufferSize(), glm::ivec2(300, 400));
  EXPECT_EQ(Screen::width(), 300);
  EXPECT_EQ(Screen::height(), 400);
  UiSystem::Current().RefreshLayout();
  Frame();
  EXPECT_TRUE(IsRed(At({0, 0.5f, -0.5f})));
  // The badge keeps its corner: 10 reference pixels in from the top left, scaled by 300/540.
  Rgba badge = Pixel(20, 385);
  EXPECT_EQ(badge.g, 255);
  EXPECT_EQ(badge.r, 0);
}

TEST_F(RendererTest, ScreenshotHoldsTheFrameTopRowFirst) {
  Frame();
  std::string path = (std::filesystem::temp_directory_path() / "render_test_shot.png").string();
  const Status written = WritePng(path, size_, pixels_);
  ASSERT_TRUE(written) << written.error();
  int w = 0, h = 0, n = 0;
  unsigned char* png = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(png, nullptr);
  ASSERT_EQ(w, 540);
  ASSERT_EQ(h, 960);
  // The green badge sits near the top: row 40 of the file is screen row 919.
  const unsigned char* p = png + (40 * w + 60) * 4;
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[1], 255);
  EXPECT_EQ(p[2], 0);
  // Opaque everywhere, whatever the blending left in the framebuffer's alpha.
  bool opaque = true;
  for (int i = 3; i < w * h * 4; i += 4) opaque = opaque && png[i] == 255;
  EXPECT_TRUE(opaque);
  stbi_image_free(png);
  std::filesystem::remove(path);
  const Status refused = WritePng("/nonexistent-dir/x.png", size_, pixels_);
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.error().find("/nonexistent-dir/x.png"), std::string::npos);
}

TEST_F(RendererTest, WindowCursorFeedsThePointerBottomUp) {
  window_->OnCursor(100, 50);
  window_->OnButton(true);
  Runtime::Instance().Step();
  Pointer& pointer = Pointer::Current();
  EXPECT_TRUE(pointer.began());
  EXPECT_EQ(pointer.position(), glm::vec2(100, 910));
  window_->OnCursor(120, 70);
  window_->OnButton(false);
  Runtime::Instance().Step();
  EXPECT_TRUE(pointer.ended());
  EXPECT_EQ(pointer.position(), glm::vec2(120, 890));
}

class NoticeRecorder : public Component {
 public:
  std::vector<std::string> notices;
  void OnApplicationPause(bool paused) override { notices.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { notices.push_back(focused ? "focus" : "blur"); }
};

TEST_F(RendererTest, WindowStateChangesReachTheGame) {
  auto* recorder = GameObject::Create("Listener")->AddComponent<NoticeRecorder>();
  window_->OnFocus(false);
  window_->OnIconify(true);
  window_->OnIconify(false);
  window_->OnFocus(true);
  EXPECT_EQ(recorder->notices, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

}  // namespace
}  // namespace engine::render
