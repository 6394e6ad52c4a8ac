#include "app/autoplay/bot_run.h"

#include <cstdio>
#include <fstream>
#include <set>

#include "app/autoplay/floor_map.h"
#include "app/autoplay/invariants.h"
#include "app/autoplay/planner.h"
#include "app/autoplay/plot.h"
#include "app/autoplay/pointer_driver.h"
#include "app/autoplay/report.h"
#include "app/autoplay/world_view.h"
#include "app/run_options.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "engine/input/pointer.h"
#include "game/flow/game_setup.h"

namespace app::autoplay {
namespace {

constexpr std::uint64_t kFps = 60;
constexpr std::uint64_t kStateEvery = 60;  // the --state file gets one line a second

// The drag that walks the player from `from` toward `to`: both seen through the main camera.
glm::vec2 ScreenDirection(glm::vec3 from, glm::vec3 to) {
  if (const engine::Camera* camera = engine::Camera::main()) {
    const glm::vec3 a = camera->WorldToScreenPoint(from), b = camera->WorldToScreenPoint(to);
    return {b.x - a.x, b.y - a.y};
  }
  return {to.x - from.x, to.z - from.z};
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::trunc | std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

struct Pass {
  std::set<std::string> won;
  std::string lastWon;
};

}  // namespace

int RunBot(const BotOptions& o) {
  RunOptions common;
  common.seed = o.seed;
  common.dataDir = o.dataDir;
  common.assets = o.assets;
  common.quiet = true;
  if (int code = ApplyCommonOptions(common, 1080, 1920)) return code;
  std::ofstream state;
  if (!o.state.empty()) {
    state.open(o.state, std::ios::trunc);
    if (!state) return Fail(2, o.state + ": cannot open the state file for writing");
  }
  game::RegisterGameComponents();
  engine::Runtime::Reset();
  engine::Runtime& rt = engine::Runtime::Instance();
  engine::SceneLoadResult loaded = rt.scenes().LoadScene("StartGame");
  if (!loaded) return Fail(2, loaded.error);

  const bool soak = o.hours > 0.0;
  const double minutes = o.minutes > 0.0 ? o.minutes : (soak ? o.hours * 60.0 : 60.0);
  const std::uint64_t frames = static_cast<std::uint64_t>(minutes * 60.0 * kFps);
  const float w = static_cast<float>(engine::Screen::width()),
              h = static_cast<float>(engine::Screen::height());
  PointerDriver finger({w * 0.5f, h * 0.45f}, w * 0.15f);
  Planner planner;
  Recorder recorder;
  Invariants invariants;
  engine::Pointer& pointer = rt.GetService<engine::Pointer>();
  Pass pass;
  std::string previousState, layoutKey_;
  int exitCode = 0;
  try {
    for (std::uint64_t i = 0; i < frames && !rt.quitRequested(); ++i) {
      nlohmann::ordered_json line = StateLine();
      const WorldView view = ParseWorld(line);
      if (auto broken = invariants.Check(view, engine::ObjectRegistry::LiveCount())) {
        std::fprintf(stderr, "idle-factory: invariant broken at frame %llu: %s: %s\n",
                     static_cast<unsigned long long>(broken->frame), broken->invariant.c_str(),
                     broken->objects.c_str());
        exitCode = 1;
        break;
      }
      if (view.gameState == "GameWin" && previousState != "GameWin") {
        recorder.EndLevel(view.time, true);
        pass.won.insert(view.levelId);
        pass.lastWon = view.levelId;
        if (!soak && !o.level.empty() && view.levelId == o.level) break;
        if (!soak && !o.all && o.level.empty()) break;
      }
      // Every level won once: a won level being prepared again means the run has gone round.
      if (!soak && o.all && view.gameState == "GamePrepare" && pass.won.count(view.levelId)) break;
      previousState = view.gameState;
      // The floor changes when a level loads and when an unlock switches a machine on.
      const std::string layoutKey = view.levelId + "/" + std::to_string(view.machines.size());
      if (view.hasPlayer && layoutKey != layoutKey_) {
        const FloorLayout layout = ReadFloorLayout();
        if (layout.valid) {
          planner.SetLayout(layout);
          layoutKey_ = layoutKey;
        }
      }
      recorder.Observe(view, Planner::AnythingAffordable(view));
      const Intent intent = planner.Decide(view);
      if (state.is_open() && view.frame % kStateEvery == 0) {
        line["bot"] = intent.what;  // what the bot is after, for whoever reads the recording
        state << line.dump() << '\n';
      }
      const std::uint64_t next = view.frame + 1;
      std::vector<engine::PointerEvent> events;
      if (intent.kind == Intent::Kind::Walk)
        events = finger.Walk(next, ScreenDirection(view.player, intent.goal));
      else if (intent.kind == Intent::Kind::Tap)
        finger.Tap(next, intent.point, events);
      else
        events = finger.Rest(next);
      if (!events.empty()) pointer.PlayScript(engine::PointerScript{std::move(events)});
      rt.Step();
    }
    rt.SendApplicationQuit();
  } catch (const std::exception& e) {
    return Fail(1, std::string("autoplay failed: ") + e.what());
  }
  recorder.EndLevel(engine::Time::time(), false);
  const auto& levels = recorder.levels();
  if (!o.report.empty() && !WriteText(o.report, ReportJson(levels, o.seed, minutes).dump(1) + "\n"))
    return Fail(1, o.report + ": writing the report failed");
  if (!o.plot.empty() && !WriteText(o.plot, PlotSvg(levels)))
    return Fail(1, o.plot + ": writing the plot failed");
  std::fputs(ReportSummary(levels).c_str(), stdout);
  return exitCode;
}

}  // namespace app::autoplay
