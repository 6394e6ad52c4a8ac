// The headless run: load a scene, step frames with the deterministic clock, write state lines.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/level_watch.h"
#include "app/run_arguments.h"
#include "app/run_options.h"
#include "app/screen_size.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/base/one_line.h"
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/run_faults.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/pointer.h"
#include "engine/log/log.h"
#include "game/game_setup.h"

namespace app {
namespace {

// True when the command runs from a CMake build tree (the developer's place).
bool RunningFromBuildTree() {
  // Asks Linux for the path of the running executable. If the link cannot be read, the answer is
  // simply no.
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return false;
  // Climbs from the executable's folder towards the root: for /a/build/bin/tool it looks in
  // /a/build/bin, /a/build and /a. The root folder itself is not examined.
  for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
       dir = dir.parent_path())
    if (std::filesystem::exists(dir / "CMakeCache.txt", ec)) return true;
  return false;
}

}  // namespace

// The JSON type keeps insertion order, so `frame` and `time` come ahead of whatever the game
// appends.
nlohmann::ordered_json StateLine() {
  nlohmann::ordered_json line;
  line["frame"] = engine::Time::frameCount();
  line["time"] = engine::Time::time();
  game::AppendWorldState(line);
  return line;
}

void SoundsSinceLastLine::AfterFrame() {
  const auto* audio = engine::Runtime::Instance().FindService<engine::Audio>();
  if (!audio) return;
  heard_.insert(heard_.end(), audio->SoundsThisFrame().begin(), audio->SoundsThisFrame().end());
}

void SoundsSinceLastLine::Into(nlohmann::ordered_json& line) {
  line["sounds"] = heard_;
  heard_.clear();
}

int Fail(int code, const std::string& line) {
  std::fprintf(stderr, "idle-factory: %s\n", engine::OneLine(line).c_str());
  return code;
}

int RunOutcome() {
  engine::RunFaults::TellRepeats();
  return engine::RunFaults::AnyStanding() ? 1 : 0;
}

int ApplyCommonOptions(const RunOptions& o, int defaultWidth, int defaultHeight) {
  engine::LogStream::SetConsoleEnabled(!o.quiet);
  // A failure the player is told of (progress not saved, a level that did not load) is also one
  // line on standard error, --quiet or not.
  engine::RunFaults::SetReporter([](const std::string& line) { Fail(1, line); });
  if (!o.assets.empty()) engine::Assets::SetRoot(o.assets);
  if (!o.dataDir.empty()) engine::Application::SetPersistentDataPath(o.dataDir);
  engine::Application::SetIsEditor(o.dev || RunningFromBuildTree());
  // Test tools only by choice: a run from the build tree is still a player's start.
  if (o.dev) engine::Application::SetTesterMode(true);
  int w = defaultWidth, h = defaultHeight;
  if (!o.screen.empty() && !ParseScreenSize(o.screen, w, h))
    return Fail(2, "--screen: expected WIDTHxHEIGHT such as 1080x1920, got \"" + o.screen + "\"");
  engine::Screen::SetSize(w, h);
  engine::Random::InitState(o.seed);
  return 0;
}

int RunHeadless(const RunOptions& o) {
  if (int code = ApplyCommonOptions(o, 1080, 1920)) return code;
  if (int code = CheckRunArguments(o)) return code;
  std::optional<engine::PointerScript> input;
  if (!o.input.empty()) {
    engine::Result<engine::PointerScript> script = engine::LoadPointerScript(o.input);
    if (!script) return Fail(2, script.error());
    input = std::move(script).value();
  }
  // Only now that every input is accepted is anything made in the data folder.
  if (int code = PrepareDataFolder(o.dataDir)) return code;
  game::RegisterGameComponents();
  engine::Runtime::Reset();
  engine::Runtime& rt = engine::Runtime::Instance();
  if (input) rt.GetService<engine::Pointer>().PlayScript(std::move(*input));

  std::string sceneArg = o.scene.empty() ? kDefaultScene : o.scene;
  engine::Result<engine::Scene*> loaded = rt.scenes().LoadScene(sceneArg);
  if (!loaded) return Fail(2, loaded.error());

  // Opened only once the input is known to be good: a refused run leaves an earlier state
  // file as it was.
  std::ofstream state;
  if (!o.state.empty()) {
    state.open(o.state, std::ios::trunc);
    if (!state) return Fail(2, o.state + ": cannot open the state file for writing");
  }

  std::uint64_t frames = o.frames;
  if (frames == 0 && o.seconds > 0.0) frames = FramesOf(o.seconds);
  if (frames == 0) frames = 600;
  SoundsSinceLastLine sounds;
  std::optional<LevelWatch> watch;
  if (o.watch || o.dev) watch.emplace();
  try {
    for (std::uint64_t i = 0; i < frames && !rt.quitRequested(); ++i) {
      if (watch) watch->BetweenFrames(engine::Time::frameCount());
      rt.Step();
      sounds.AfterFrame();
      if (state.is_open() && (engine::Time::frameCount() % o.stateEvery == 0 || i + 1 == frames)) {
        nlohmann::ordered_json line = StateLine();
        sounds.Into(line);
        state << line.dump() << '\n';
        // A watched run is edited while it goes: whoever edits reads how far it has come.
        if (watch) state.flush();
      }
    }
    rt.SendApplicationQuit();
  } catch (const std::exception& e) {
    return Fail(1, std::string("run failed: ") + e.what());
  }
  if (state.is_open() && !state.good()) return Fail(1, o.state + ": writing the state failed");
  return RunOutcome();
}

}  // namespace app
