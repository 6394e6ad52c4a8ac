// Feeds arbitrary bytes to the engine as a whole scene: the scene file is loaded as a player's
// level is (standalone, every game component registered), made live, run for 30 frames and torn
// down. Beside the loader-only target, this one reaches the components' hooks, the physics,
// navigation, routines and tweens with whatever fields a file can give them. Nothing may crash;
// a refused file is one error line.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/log/log.h"
#include "engine/nav/build/nav_mesh_builder.h"
#include "engine/nav/navigation_world.h"
#include "engine/system/files.h"
#include "game/game_setup.h"

namespace {

constexpr int kFrames = 30;

// One scene file and one data folder per fuzzing process, so parallel jobs do not share them.
const std::string& ScenePath() {
  static const std::string path = "/tmp/scene_run_fuzz_" + std::to_string(::getpid()) + ".json";
  return path;
}

// A fuzzed scene may hold the shell's save and analytics components: they write into this folder,
// never into the player's own.
const std::string& DataFolder() {
  static const std::string path = "/tmp/scene_run_fuzz_data_" + std::to_string(::getpid());
  return path;
}

struct Fixture {
  Fixture() {
    engine::LogStream::SetConsoleEnabled(false);
    ScenePath();  // made before the exit handler, so it is destroyed after it runs
    DataFolder();
    std::error_code ignored;
    std::filesystem::create_directories(DataFolder(), ignored);
    std::atexit([] {
      engine::Files::Remove(ScenePath());
      std::error_code ignored_at_exit;
      std::filesystem::remove_all(DataFolder(), ignored_at_exit);
    });
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Fixture fixture;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!engine::Files::WriteAtomically(ScenePath(), text).ok()) std::abort();
  engine::NavigationWorld::SetMeshBuilder(&engine::NavMeshBuilder::Build);  // as the game does
  game::RegisterGameComponents();
  engine::Runtime::Reset();
  engine::Application::SetPersistentDataPath(DataFolder());
  engine::Screen::SetSize(1080, 1920);
  engine::Random::InitState(1);
  engine::Runtime& rt = engine::Runtime::Instance();
  const engine::Result<engine::Scene*> loaded = rt.scenes().LoadScene(ScenePath());
  if (!loaded) {
    if (loaded.error().empty() || loaded.error().find('\n') != std::string::npos) std::abort();
    return 0;
  }
  try {
    for (int i = 0; i < kFrames && !rt.quitRequested(); ++i) rt.Step();
    rt.SendApplicationQuit();
  } catch (const std::exception&) {
    // Reported by a run as a failure (exit 1) with its message: not a crash.
  }
  engine::Runtime::Reset();
  return 0;
}
