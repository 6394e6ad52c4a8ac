// The game in a window: the runtime on the wall clock, one draw per frame in the render phase,
// paced to the target frame rate.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "app/adaptive_scale.h"
#include "app/frame_pacer.h"
#include "app/level_watch.h"
#include "app/run_arguments.h"
#include "app/run_options.h"
#include "engine/audio/audio.h"
#include "engine/audio/openal_output.h"
#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/pointer.h"
#include "game/game_setup.h"

#if IF_HAVE_RENDER
#include "engine/draw/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#endif

namespace app {

#if IF_HAVE_RENDER
namespace {

// Writes one of the --screenshot-at pictures; the reason on failure, else empty.
std::string WriteShotAt(const std::string& pattern, std::uint64_t frame,
                        const std::vector<std::uint8_t>& rgba, glm::ivec2 size) {
  std::string path = pattern;
  std::size_t at = path.find("{frame}");
  if (at != std::string::npos) path.replace(at, 7, std::to_string(frame));
  return engine::render::WritePng(path, size, rgba).error();
}

// The process's sound output for the length of a windowed run: OpenAL's default device, or
// silence with one line on standard error when there is none.
class SoundDevice {
 public:
  explicit SoundDevice(bool quiet) {
    engine::Result<std::unique_ptr<engine::AudioOutput>> output = engine::OpenOpenAlOutput();
    if (!output && !quiet)
      std::fprintf(stderr, "idle-factory: %s: playing without sound\n", output.error().c_str());
    engine::Audio::UseOutput(std::move(output).ValueOr(nullptr));
  }
  ~SoundDevice() { engine::Audio::UseOutput(nullptr); }
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;
};

}  // namespace

int RunWindowed(const RunOptions& o) {
  if (int code = ApplyCommonOptions(o, 540, 960)) return code;
  if (int code = CheckRunArguments(o)) return code;
  if (!o.screenshotAt.empty() && o.screenshot.find("{frame}") == std::string::npos)
    return Fail(2, "--screenshot-at needs a --screenshot path with {frame} in it");
  std::optional<engine::PointerScript> input;
  if (!o.input.empty()) {
    engine::Result<engine::PointerScript> script = engine::LoadPointerScript(o.input);
    if (!script) return Fail(2, script.error());
    input = std::move(script).value();
  }
  // Only now that every input is accepted is anything made in the data folder.
  if (int code = PrepareDataFolder(o.dataDir)) return code;
  engine::render::WindowOptions windowOptions;
  windowOptions.size = {engine::Screen::width(), engine::Screen::height()};
  engine::Result<std::unique_ptr<engine::render::Window>> opened =
      engine::render::Window::Create(windowOptions);
  if (!opened) return Fail(2, opened.error());
  std::unique_ptr<engine::render::Window> window = std::move(opened).value();
  engine::Result<std::unique_ptr<engine::render::Renderer>> made =
      engine::render::Renderer::Create();
  if (!made) return Fail(1, made.error());
  std::unique_ptr<engine::render::Renderer> renderer = std::move(made).value();
  renderer->SetWorldScale(o.renderScale);
  // Pictures and fixed-step runs are repeatable: they keep the scale they were given.
  std::optional<AdaptiveScale> adaptive;
  if (o.adaptiveScale && !o.fixedStep && o.screenshot.empty()) adaptive.emplace();
  SoundDevice sound(o.quiet);

  game::RegisterGameComponents();
  engine::Runtime::Reset();
  engine::Runtime& rt = engine::Runtime::Instance();
  rt.UseWallClock(!o.fixedStep);
  if (input) rt.GetService<engine::Pointer>().PlayScript(std::move(*input));
  engine::Result<engine::Scene*> loaded = rt.scenes().LoadScene(o.scene.empty() ? kDefaultScene : o.scene);
  if (!loaded) return Fail(2, loaded.error());
  // Opened only once the run can start, so a refused run leaves an earlier file as it was.
  std::ofstream state;
  if (!o.state.empty()) {
    state.open(o.state, std::ios::trunc);
    if (!state) return Fail(2, o.state + ": cannot open the state file for writing");
  }

  std::vector<std::uint8_t> lastFrame;
  glm::ivec2 lastSize{0};
  std::string shotError;
  bool lastByCount = false;
  rt.AddSystem(engine::FramePhase::Render, 0, [&] {
    std::uint64_t frame = engine::Time::frameCount();
    bool shotHere =
        std::find(o.screenshotAt.begin(), o.screenshotAt.end(), frame) != o.screenshotAt.end();
    // A fixed-step run taking pictures at chosen frames draws only those: the tool that
    // photographs whole levels would otherwise wait minutes on a software renderer.
    if (o.fixedStep && !o.screenshotAt.empty() && !shotHere) return;
    glm::ivec2 fb = window->framebufferSize();
    renderer->Draw(engine::BuildDrawList(), fb);
    // A quit asked for during this frame (the close button, game code) makes it the last one.
    bool timeUp = o.seconds > 0.0 && engine::Time::time() + 1e-9 >= o.seconds;
    if (!o.screenshot.empty() && o.screenshotAt.empty() &&
        (lastByCount || timeUp || rt.quitRequested())) {
      lastFrame = renderer->ReadPixels(fb);
      lastSize = fb;
    }
    if (shotHere) shotError = WriteShotAt(o.screenshot, frame, renderer->ReadPixels(fb), fb);
  });

  FramePacer pacer;
  SoundsSinceLastLine sounds;
  std::optional<LevelWatch> watch;
  if (o.watch || o.dev) watch.emplace();
  try {
    for (std::uint64_t n = 0; o.frames == 0 || n < o.frames; ++n) {
      if (watch) watch->BetweenFrames(engine::Time::frameCount());
      // The close button asks to quit here; the frame still runs so it can be the picture.
      const auto frameStart = std::chrono::steady_clock::now();
      window->PollEvents();
      lastByCount = n + 1 == o.frames;
      rt.Step();
      sounds.AfterFrame();
      window->SwapBuffers();
      if (adaptive) {
        const std::chrono::duration<double> work = std::chrono::steady_clock::now() - frameStart;
        const int fps = engine::Application::targetFrameRate();
        renderer->SetWorldScale(adaptive->AfterFrame(work.count(), 1.0 / (fps > 0 ? fps : 60)));
      }
      bool timeUp = o.seconds > 0.0 && engine::Time::time() + 1e-9 >= o.seconds;
      if (state.is_open() &&
          (engine::Time::frameCount() % o.stateEvery == 0 || n + 1 == o.frames || timeUp)) {
        nlohmann::ordered_json line = StateLine();
        sounds.Into(line);
        state << line.dump() << '\n';
      }
      if (!shotError.empty()) return Fail(2, "--screenshot-at " + shotError);
      if (rt.quitRequested() || timeUp) break;
      if (!o.fixedStep)
        std::this_thread::sleep_until(pacer.NextStart(std::chrono::steady_clock::now(),
                                                      engine::Application::targetFrameRate()));
    }
    rt.SendApplicationQuit();
  } catch (const std::exception& e) {
    return Fail(1, std::string("run failed: ") + e.what());
  }
  if (state.is_open() && !state.good()) return Fail(1, o.state + ": writing the state failed");
  if (!o.screenshot.empty() && o.screenshotAt.empty()) {
    const engine::Status shot = engine::render::WritePng(o.screenshot, lastSize, lastFrame);
    if (!shot) return Fail(2, "--screenshot " + shot.error());
  }
  return RunOutcome();
}

#else

int RunWindowed(const RunOptions&) {
  return Fail(2, "this build has no window (GLFW or OpenGL was not found); use: run --headless");
}

#endif

}  // namespace app
