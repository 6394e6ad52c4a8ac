// Frame cost of the renderer at the phone's full resolution (1080x1920) on a busy factory: a
// floor, machines and hundreds of goods in stacks, labels over the machines, and a HUD. Run it
// under the virtual display with Mesa's software rasteriser (see bench/RESULTS.md).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/draw/draw_list.h"
#include "engine/engine_components.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/world_label.h"
#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/game_setup.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;

// The renderer is declared after the window, so it is destroyed first, while the window still
// exists. A null renderer marks a failed setup, and the error then holds the reason.
struct Gl {
  std::unique_ptr<engine::render::Window> window;
  std::unique_ptr<engine::render::Renderer> renderer;
  std::string error;
};

// The lambda runs on the first call only, so the drawing benchmarks share one window and renderer
// for the life of the process. A failure is kept as well: later calls return the same null
// renderer and error text without trying again.
Gl& Context() {
  static Gl gl = [] {
    Gl g;
    auto window = engine::render::Window::Create({"render bench", {1080, 1920}, true});
    if (!window) {
      g.error = window.error();
      // Returning here leaves the renderer null too, so callers need only test the renderer to
      // catch either failure.
      return g;
    }
    g.window = std::move(window).value();
    auto renderer = engine::render::Renderer::Create();
    if (renderer)
      g.renderer = std::move(renderer).value();
    else
      g.error = renderer.error();
    return g;
  }();
  return gl;
}

void Mesh(PrimitiveType type, Color color, glm::vec3 position, glm::vec3 scale) {
  GameObject* go = GameObject::Create("m");
  go->transform()->SetPosition(position);
  go->transform()->SetLocalScale(scale);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->primitive = type;
  r->color = color;
}

// Adds one HUD widget under the canvas: empty text gives a tinted image, any other text a centred
// label.
void UiRect(GameObject* canvas, glm::vec2 size, glm::vec2 pos, const std::string& text) {
  GameObject* go = GameObject::Create("w");
  go->transform()->SetParent(canvas->transform(), false);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  if (text.empty()) {
    go->AddComponent<engine::Image>()->color = {0.2f, 0.6f, 1.0f, 0.9f};
  } else {
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = 40;
    t->alignment = engine::TextAnchor::MiddleCenter;
  }
}

// 8 machines with 40 goods each in their stacks, 6 workers carrying 10 each, a player, bundles
// of money on the floor, 12 labels and a HUD of 30 widgets.
void BuildBusyFactory() {
  // Callers set the screen size before this runs, because the HUD layout is refreshed at the end.
  // The meshes come to 474: 1 floor, 16 for the machines and their discs, 320 goods, 7 capsules,
  // 70 carried boxes and 60 bundles.
  engine::LogStream::SetConsoleEnabled(false);
  engine::Runtime::Reset();
  engine::RegisterEngineComponents();
  engine::Scenes().CreateScene("Busy");
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 18, -14});
  cam->transform()->SetEulerAngles({50, 0, 0});
  cam->AddComponent<engine::Camera>();
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({50, -30, 0});
  sun->AddComponent<engine::Light>();
  Mesh(PrimitiveType::Plane, {0.55f, 0.6f, 0.55f, 1}, {0, 0, 0}, {30, 1, 30});
  const Color kinds[] = {{0.9f, 0.5f, 0.1f, 1}, {0.6f, 0.4f, 0.2f, 1}, {0.1f, 0.7f, 0.2f, 1}};
  for (int m = 0; m < 8; ++m) {
    // Four columns at x = -7.5, -2.5, 2.5 and 7.5, in two rows at z = -2 and 6.
    float x = static_cast<float>(m % 4) * 5.0f - 7.5f, z = static_cast<float>(m / 4) * 8.0f - 2.0f;
    Mesh(PrimitiveType::Box, {0.3f, 0.3f, 0.35f, 1}, {x, 1, z}, {2.5f, 2, 2.5f});
    Mesh(PrimitiveType::Cylinder, {0.8f, 0.8f, 0.2f, 1}, {x + 1.8f, 0.02f, z}, {1.5f, 0.01f, 1.5f});
    // Each stack is 4 wide, 2 deep and 5 layers high. Good 13 is in column 1, row 1, layer 1,
    // which puts it at (x + 1.8, 0.45, z - 0.1). The 0.3 spacing across and upwards leaves a small
    // gap between goods of size 0.28.
    for (int g = 0; g < 40; ++g)
      Mesh(g % 2 ? PrimitiveType::Box : PrimitiveType::Sphere, kinds[(m + g) % 3],
           {x + 1.5f + static_cast<float>(g % 4) * 0.3f, 0.15f + static_cast<float>(g / 8) * 0.3f,
            z - 0.5f + static_cast<float>((g / 4) % 2) * 0.4f},
           glm::vec3(0.28f));
    GameObject* label = GameObject::Create("Count");
    label->transform()->SetPosition({x, 3, z});
    auto* t = label->AddComponent<engine::Text>();
    t->text = "<color=#FFFF00>12</color>/40";
    t->fontSize = 8;
    t->alignment = engine::TextAnchor::MiddleCenter;
    label->AddComponent<engine::WorldLabel>();
  }
  // Seven capsules stand for the six workers and the player, each with a column of ten boxes
  // rising from y = 1.2 to 3.9.
  for (int w = 0; w < 7; ++w) {
    float x = static_cast<float>(w) * 2.0f - 6.0f;
    Mesh(PrimitiveType::Capsule, {0.2f, 0.4f, 0.9f, 1}, {x, 0.9f, 3}, {0.8f, 1.8f, 0.8f});
    for (int g = 0; g < 10; ++g)
      Mesh(PrimitiveType::Box, kinds[g % 3], {x, 1.2f + static_cast<float>(g) * 0.3f, 3.6f},
           glm::vec3(0.28f));
  }
  // Six rows of ten, from x = -3 to 3.3 and z = -6 to -3.5.
  for (int b = 0; b < 60; ++b)
    Mesh(PrimitiveType::Box, {0.2f, 0.8f, 0.3f, 1},
         {static_cast<float>(b % 10) * 0.7f - 3.0f, 0.05f,
          -6.0f + static_cast<float>(b / 10) * 0.5f},
         {0.5f, 0.1f, 0.25f});
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::CanvasScaler>();
  canvas->AddComponent<engine::Canvas>();
  // Fifteen cells in five columns and three rows, each holding an image and a text at the same
  // position, which makes the 30 widgets.
  for (int i = 0; i < 15; ++i) {
    glm::vec2 pos{static_cast<float>(i % 5) * 200.0f - 400.0f,
                  800.0f - static_cast<float>(i / 5) * 120.0f};
    UiRect(canvas, {180, 100}, pos, "");
    // The first label mixes Chinese characters with digits, so the text drawn is not Latin only;
    // the rest run from Lv.1 to Lv.14.
    UiRect(canvas, {180, 100}, pos, i == 0 ? "金币 12345" : "Lv." + std::to_string(i));
  }
  engine::UiSystem::Current().RefreshLayout();
  // One frame is run here, outside any timed loop, before the scene is measured.
  engine::Runtime::Instance().Step();
}

// Times only the building of the draw list, with no window or GL context, so the screen size is
// set by hand.
void BM_BuildDrawListBusy(benchmark::State& state) {
  engine::Screen::SetSize(1080, 1920);
  BuildBusyFactory();
  for (auto _ : state) benchmark::DoNotOptimize(engine::BuildDrawList());
  // Builds one more list after the timed loop, just to read its instance count.
  state.counters["instances"] = static_cast<double>(engine::BuildDrawList().InstanceCount());
  engine::Runtime::Reset();
}
BENCHMARK(BM_BuildDrawListBusy)->Unit(benchmark::kMicrosecond);

// The window's framebuffer size, made the screen size; false (and the benchmark skipped) when
// there is no GL context.
bool PrepareWindow(benchmark::State& state, Gl& gl, glm::ivec2& fb) {
  if (!gl.renderer) {
    state.SkipWithError(gl.error.c_str());
    return false;
  }
  // The size is read back from the window instead of assuming the requested 1080 x 1920, so layout
  // and drawing agree with the real framebuffer.
  fb = gl.window->framebufferSize();
  engine::Screen::SetSize(fb.x, fb.y);
  return true;
}

// Times whole frames of the live scenes: list building, drawing, waiting for the rasteriser.
void DrawFrames(benchmark::State& state, Gl& gl, glm::ivec2 fb) {
  // The runtime is not stepped between iterations, so the same still scene is drawn each time and
  // no game logic enters the figure.
  for (auto _ : state) {
    gl.renderer->Draw(engine::BuildDrawList(), fb);
    // GL may queue commands and return early; glFinish blocks until they are carried out, so the
    // rasteriser's work falls inside the timed iteration.
    glFinish();
    gl.window->SwapBuffers();
  }
  state.counters["draw_calls"] = gl.renderer->lastDrawCalls();
  state.counters["instances"] = static_cast<double>(engine::BuildDrawList().InstanceCount());
}

// One whole frame of the busy factory.
void BM_RenderFrameBusy1080x1920(benchmark::State& state) {
  Gl& gl = Context();
  glm::ivec2 fb;
  if (!PrepareWindow(state, gl, fb)) return;
  BuildBusyFactory();
  DrawFrames(state, gl, fb);
  // The label records which GL implementation did the drawing, and the counters below the real
  // size, since timings compare only when both match.
  state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  state.counters["width"] = fb.x;
  state.counters["height"] = fb.y;
  engine::Runtime::Reset();
}
BENCHMARK(BM_RenderFrameBusy1080x1920)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The first level as shipped, after a second of play, drawn the same way; the argument is the
// world's render scale in percent (100: straight into the window).
void BM_RenderFrameLevel1(benchmark::State& state) {
  Gl& gl = Context();
  glm::ivec2 fb;
  if (!PrepareWindow(state, gl, fb)) return;
  // The percentage becomes a factor, so 67 gives 0.67.
  gl.renderer->SetWorldScale(static_cast<float>(state.range(0)) / 100.0f);
  engine::LogStream::SetConsoleEnabled(false);
  game::RegisterGameComponents();
  engine::Runtime::Reset();
  auto loaded = engine::Scenes().LoadScene("Level1");
  if (!loaded) {
    state.SkipWithError(loaded.error().c_str());
    return;
  }
  // These 60 frames run before the timed loop, so only the drawing of the resulting state is
  // measured.
  engine::Runtime::Instance().RunFrames(60);
  DrawFrames(state, gl, fb);
  // The renderer lives on in Context() after this run, so a scale left at 0.5 would carry over to
  // the next benchmark that draws.
  gl.renderer->SetWorldScale(1.0f);
  engine::Runtime::Reset();
}
BENCHMARK(BM_RenderFrameLevel1)->Arg(100)->Arg(67)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
