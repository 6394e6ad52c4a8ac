// Feeds arbitrary bytes to the scene loader as a scene file, with every game component
// registered. The loader must never crash; a refusal is one line that says why; a scene it
// accepts must dump to a file that loads again, and then runs a few frames headless (so
// values the loader lets through but the frame cannot take show up as faults). (The dumps are not compared: rotations pass
// through a quaternion and come back a few float steps off, and a setter may reach another
// component, as a toggle switching its check mark, once its field is written out.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/assets/scene_loader.h"
#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "game/flow/game_setup.h"

namespace {

struct Fixture {
  Fixture() {
    engine::LogStream::SetConsoleEnabled(false);
    engine::Runtime::Reset();
    game::RegisterGameComponents();
    // A start-up scene saves: into a folder of this process, never the player's.
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder.string());
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("scene_fuzz_" + std::to_string(::getpid()));
  const std::filesystem::path file = folder / "fuzz.json";
};

// Loads the accepted scene as the game does and plays a few frames, then drops it.
void RunAFewFrames(const Fixture& fixture, const std::string& text) {
  {
    std::ofstream out(fixture.file, std::ios::binary | std::ios::trunc);
    out << text;
  }
  engine::Runtime::Reset();
  engine::Runtime& rt = engine::Runtime::Instance();
  if (!rt.scenes().LoadScene(fixture.file.string())) std::abort();  // it was accepted once
  rt.RunFrames(3);
  engine::Runtime::Reset();
}

void CheckRefusal(const engine::SceneBuild& build) {
  if (build.scene) return;
  if (build.error.empty() || build.error.find('\n') != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Fixture fixture;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::Json doc = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return 0;
  engine::SceneBuild first = engine::SceneLoader::FromJson(doc, "fuzz.json", "Fuzz");
  CheckRefusal(first);
  if (!first.scene) return 0;
  engine::SceneBuild second =
      engine::SceneLoader::FromJson(engine::SceneLoader::Dump(*first.scene), "dump.json", "Fuzz");
  if (!second.scene) std::abort();  // what the loader wrote it must read
  first = {};
  second = {};
  RunAFewFrames(fixture, text);
  return 0;
}
