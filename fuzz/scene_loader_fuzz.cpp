// Feeds arbitrary bytes to the scene loader as a scene file, with every game component
// registered. The loader must never crash; a refusal is one line that says why; a scene it
// accepts must dump to a file that loads again. (The dumps are not compared: rotations pass
// through a quaternion and come back a few float steps off, and a setter may reach another
// component, as a toggle switching its check mark, once its field is written out.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/assets/scene_loader.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "game/game_setup.h"

namespace {

struct Fixture {
  Fixture() {
    engine::LogStream::SetConsoleEnabled(false);
    engine::Runtime::Reset();
    game::RegisterGameComponents();
  }
};

void CheckRefusal(const engine::SceneBuild& build) {
  if (build) return;
  if (build.error().empty() || build.error().find('\n') != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Fixture fixture;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::Json doc = engine::Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return 0;
  engine::SceneBuild first = engine::SceneLoader::FromJson(doc, "fuzz.json", "Fuzz");
  CheckRefusal(first);
  if (!first) return 0;
  engine::SceneBuild second =
      engine::SceneLoader::FromJson(engine::SceneLoader::Dump(**first), "dump.json", "Fuzz");
  if (!second) std::abort();  // what the loader wrote it must read
  return 0;
}
