// The game in a phone's browser: the page's canvas, the browser's frame loop, touches for the
// pointer, and the data folder on the page's storage. Address parameters: scene=NAME opens one
// level on its own, frames=N stops after N frames (the picture stays), scale=F draws the world at
// F (0.25 to 1) of the canvas's size, stretched, with labels and UI sharp. The page (web/index.html)
// loads the navigation library and mounts the data folder before this main runs; window.idleFactory
// offers `ready` and `state()` to checks. The save is written on pause, when the page goes away
// (idle_factory_save_now), every 30 s of play and after each purchase; a lost WebGL context is
// waited out and the renderer built anew on the restored one.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/run_options.h"
#include "app/save_schedule.h"
#include "app/screen_size.h"
#include "app/web_platform.h"
#include "engine/audio/audio.h"
#include "engine/audio/openal_output.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/draw/draw_list.h"
#include "engine/nav/build/nav_mesh_builder.h"
#include "engine/nav/navigation_world.h"
#include "engine/render/renderer.h"
#include "engine/system/files.h"
#include "game/game_setup.h"
#include "game/save/game_consts.h"
#include "game/save/game_saver.h"

namespace {

struct WebGame {
  std::unique_ptr<engine::render::Renderer> renderer;
  std::uint64_t frameLimit = 0;  // ?frames=N: stop after N frames (0: run on)
  float renderScale = 1.0f;      // ?scale=F: the world drawn at this part of the canvas's size
  glm::ivec2 framebuffer{0};
  bool drawn = false;
  bool looping = false;   // the browser's frame loop is installed (not ended by frames=N)
  bool contextLost = false;  // the WebGL context is gone: the game runs on, nothing is drawn
  int contextRestores = 0;
  app::SaveSchedule saves;
  std::string stateLine;  // kept alive for the page between two state() calls
};

WebGame& Game() {
  static WebGame game;
  return game;
}

// The saved gold, or none while the save is not loaded (a level opened on its own).
std::optional<std::int64_t> SavedGold() {
  game::GameSaver& saver = game::GameSaver::Instance();
  if (!saver.AlreadyLoaded()) return std::nullopt;
  const game::ObjItem* coin = saver.Record().bag.GetItem(game::GameConsts::Coin);
  return coin ? std::optional<std::int64_t>(coin->count) : std::nullopt;
}

// Saves when the schedule says so; the files door's change listener mirrors them to the page's
// storage.
void SaveWhenDue() {
  if (Game().saves.Due(engine::Time::unscaledDeltaTime(), SavedGold()))
    game::GameSaver::Instance().Save();
}

void Frame() {
  WebGame& game = Game();
  try {
    game.framebuffer = app::web::FitCanvas();
    engine::Runtime::Instance().Step();
    SaveWhenDue();
  } catch (const std::exception& e) {
    app::Fail(1, std::string("run failed: ") + e.what());
    game.looping = false;
    emscripten_cancel_main_loop();
    return;
  }
  if (!game.drawn) {
    game.drawn = true;
    app::web::MarkFrameDrawn();
  }
  // The last frame stays on the canvas, so a check can take its picture.
  if (game.frameLimit != 0 && engine::Time::frameCount() >= game.frameLimit) {
    game.looping = false;
    emscripten_cancel_main_loop();
  }
}

// ?frames=N as a whole number of frames; 0 when absent or not a positive number.
std::uint64_t FrameLimit() {
  const std::string text = app::web::QueryParameter("frames");
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return std::stoull(text);
}

// A scene parameter names one of the shipped scenes, never a file: letters, digits, '_' and '-'.
bool IsSceneName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// The restored context holds none of the old GPU objects: the renderer is built anew (shaders,
// meshes, fonts, textures). The game itself never stopped.
void RestoreRenderer() {
  WebGame& game = Game();
  game.renderer.reset();
  engine::Result<std::unique_ptr<engine::render::Renderer>> made =
      engine::render::Renderer::Create();
  if (!made) {
    app::Fail(1, "the restored WebGL context is unusable: " + made.error());
    return;
  }
  game.renderer = std::move(made).value();
  game.renderer->SetWorldScale(game.renderScale);
  game.contextLost = false;
  game.contextRestores += 1;
}

int Start() {
  app::RunOptions options;
  options.assets = app::web::kAssetsFolder;
  options.dataDir = app::web::kDataFolder;
  options.scene = app::web::QueryParameter("scene");
  if (!options.scene.empty() && !IsSceneName(options.scene))
    return app::Fail(2, "?scene=: expected the name of a shipped scene such as Level1");
  // ?dev=1 is the page's --dev: the test tools are shown.
  options.dev = app::web::QueryParameter("dev") == "1";
  if (int code = app::ApplyCommonOptions(options, 390, 844)) return code;
  if (const engine::Status context = app::web::CreateContext(); !context)
    return app::Fail(2, context.error());
  WebGame& game = Game();
  game.frameLimit = FrameLimit();
  const std::string scale = app::web::QueryParameter("scale");
  if (!scale.empty() && !app::ParseRenderScale(scale, game.renderScale))
    return app::Fail(2, "?scale=: expected a number from 0.25 to 1 such as 0.5, got \"" + scale + "\"");
  engine::Result<std::unique_ptr<engine::render::Renderer>> made =
      engine::render::Renderer::Create();
  if (!made) return app::Fail(1, made.error());
  game.renderer = std::move(made).value();
  game.renderer->SetWorldScale(game.renderScale);
  // Sound through the browser's Web Audio, held back by the browser until the first touch.
  engine::Result<std::unique_ptr<engine::AudioOutput>> sound = engine::OpenOpenAlOutput();
  if (!sound) std::fprintf(stderr, "%s: playing without sound\n", sound.error().c_str());
  engine::Audio::UseOutput(std::move(sound).ValueOr(nullptr));
  engine::Audio::UseVibrator([](int ms) { app::web::Vibrate(ms); });
  // Every change to the data folder (saves above all) reaches the page's storage at once, so a
  // reload finds it.
  engine::Files::SetChangeListener([](std::string_view folder) {
    if (app::web::InDataFolder(folder)) app::web::SyncDataFolder();
  });

  // A level whose save opened more of it than its baked mesh knows builds its mesh on the spot.
  engine::NavigationWorld::SetMeshBuilder(&engine::NavMeshBuilder::Build);
  game::RegisterGameComponents();
  engine::Runtime::Reset();
  engine::Runtime& rt = engine::Runtime::Instance();
  rt.UseWallClock(true);
  const std::string scene = options.scene.empty() ? app::kDefaultScene : options.scene;
  engine::Result<engine::Scene*> loaded = rt.scenes().LoadScene(scene);
  if (!loaded) return app::Fail(2, loaded.error());
  rt.AddSystem(engine::FramePhase::Render, 0, [] {
    WebGame& g = Game();
    if (!g.contextLost && g.renderer) g.renderer->Draw(engine::BuildDrawList(), g.framebuffer);
  });
  app::web::InstallEventHandlers(
      [] {
        // Hidden pages get no frames; the pause notification has saved by now.
        Game().saves.Saved();
        app::web::SyncDataFolder();
        if (Game().looping) emscripten_pause_main_loop();
      },
      [] {
        if (Game().looping) emscripten_resume_main_loop();
      });
  app::web::InstallContextHandlers([] { Game().contextLost = true; }, RestoreRenderer);
  // The browser's frame loop (requestAnimationFrame) paces the game; main returns at once.
  game.looping = true;
  emscripten_set_main_loop(Frame, 0, EM_FALSE);
  return 0;
}

}  // namespace

// The state line of the current frame, as JSON text (the same as headless runs write).
extern "C" EMSCRIPTEN_KEEPALIVE const char* idle_factory_state() {
  WebGame& game = Game();
  game.stateLine = app::StateLine().dump();
  return game.stateLine.c_str();
}

// Saves now, when the save is loaded (the page calls this as it goes away: pagehide,
// beforeunload). The files door's change listener starts mirroring them to the page's storage.
extern "C" EMSCRIPTEN_KEEPALIVE void idle_factory_save_now() {
  try {
    if (!game::GameSaver::Instance().AlreadyLoaded()) return;
    game::GameSaver::Instance().Save();
    Game().saves.Saved();
  } catch (const std::exception& e) {
    app::Fail(1, std::string("saving failed: ") + e.what());
  }
}

// How many times the renderer was rebuilt on a restored WebGL context.
extern "C" EMSCRIPTEN_KEEPALIVE int idle_factory_context_restores() {
  return Game().contextRestores;
}

int main() {
  try {
    return Start();
  } catch (const std::exception& e) {
    return app::Fail(1, std::string("start failed: ") + e.what());
  }
}
