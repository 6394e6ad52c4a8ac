#include "app/autoplay/bot_run.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/autoplay/bot_checks.h"
#include "app/autoplay/fault_plant.h"
#include "app/autoplay/floor_map.h"
#include "app/autoplay/invariants.h"
#include "app/autoplay/planner.h"
#include "app/autoplay/plot.h"
#include "app/autoplay/pointer_driver.h"
#include "app/autoplay/report.h"
#include "app/autoplay/world_facts.h"
#include "app/autoplay/world_view.h"
#include "app/run_options.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/pointer.h"
#include "game/game_setup.h"

namespace app::autoplay {
namespace {

constexpr std::uint64_t kFps = 60;
constexpr std::uint64_t kStateEvery = 60;  // the --state file gets one line a second
constexpr double kOneLevelMinutes = 60.0, kAllLevelsMinutes = 180.0;  // when --minutes is not given
constexpr std::uint64_t kDecideEvery = 12;  // frames between two looks (5 a second)
static_assert(kStateEvery % kDecideEvery == 0);

// The drag that walks the player from `from` toward `to`. The player walks a drag's screen
// direction on the floor as screen right = world +x and screen up = world +z, whatever the
// camera: the direction between the two points as the camera shows them would bend with the
// perspective (more, the farther back the camera stands) and curve the walk.
glm::vec2 ScreenDirection(glm::vec3 from, glm::vec3 to) {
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
  // The bot plays a player's start; only the faults that win at once need the test win button.
  common.dev = o.fault == Fault::Save || o.fault == Fault::QuickPass;
  if (int code = ApplyCommonOptions(common, 1080, 1920)) return code;
  game::RegisterGameComponents();
  engine::Runtime::Reset();
  if (int code = CheckBotOptions(o)) return code;
  if (int code = PrepareDataFolder(o.dataDir)) return code;
  std::ofstream state;
  if (!o.state.empty()) {
    state.open(o.state, std::ios::trunc);
    if (!state) return Fail(2, o.state + ": cannot open the state file for writing");
  }
  engine::Runtime& rt = engine::Runtime::Instance();
  if (o.start.level != 0 || o.start.gold != 0)
    if (int code = WriteStartSave(o.start, o.dataDir)) return code;
  engine::Result<engine::Scene*> loaded = rt.scenes().LoadScene("StartGame");
  if (!loaded) return Fail(2, loaded.error());

  const bool soak = o.hours > 0.0;
  // One level takes the bot up to about 40 simulated minutes; every level in a row about 70.
  const double passMinutes = o.all ? kAllLevelsMinutes : kOneLevelMinutes;
  const double minutes = o.minutes > 0.0 ? o.minutes : (soak ? o.hours * 60.0 : passMinutes);
  const std::uint64_t frames = static_cast<std::uint64_t>(minutes * 60.0 * kFps);
  const float w = static_cast<float>(engine::Screen::width()),
              h = static_cast<float>(engine::Screen::height());
  PointerDriver finger({w * 0.5f, h * 0.45f}, w * 0.15f);
  Planner planner;
  Recorder recorder;
  Invariants invariants;
  engine::Pointer& pointer = rt.GetService<engine::Pointer>();
  Pass pass;
  FaultPlanter planter(o.fault);
  if (o.fault == Fault::Save || o.fault == Fault::QuickPass) planner.PressWinAtOnce();
  Box2 floor;
  std::string previousState, layoutKey;
  bool saveToCheck = false;
  int exitCode = 0;
  auto stop = [&](const Broken& broken) {
    std::fprintf(stderr, "idle-factory: invariant broken at frame %llu: %s: %s\n",
                 static_cast<unsigned long long>(broken.frame), broken.invariant.c_str(),
                 broken.objects.c_str());
    exitCode = 1;
  };
  // Turns an intent into the finger's events for frame `next`.
  auto Act = [&](const Intent& what, glm::vec3 player, std::uint64_t next) {
    std::vector<engine::PointerEvent> events;
    if (what.kind == Intent::Kind::Walk)
      events = finger.Walk(next, ScreenDirection(player, what.goal));
    else if (what.kind == Intent::Kind::Tap)
      finger.Tap(next, what.point, events);
    else
      events = finger.Rest(next);
    if (!events.empty()) pointer.PlayScript(engine::PointerScript{std::move(events)});
  };
  try {
    WorldView view;
    Intent intent;
    for (std::uint64_t i = 0; i < frames && !rt.quitRequested(); ++i) {
      const WorldFacts facts = ReadWorldFacts();
      if (auto broken = invariants.Check(facts)) {
        stop(*broken);
        break;
      }
      // The bot looks and decides a few times a second, as a player's eye does (building the
      // state line is most of a frame's cost); in between, the finger steers the walk decided
      // last from where the player stands now.
      const std::uint64_t frame = engine::Time::frameCount();
      if (frame % kDecideEvery != 0 && i > 0) {
        if (intent.kind == Intent::Kind::Walk && !facts.carriers.empty()) {
          const glm::vec3 at = facts.carriers.front().position;
          const Intent now = planner.Follow(intent, at, engine::Time::time());
          Act(now, at, frame + 1);
        }
        rt.Step();
        planter.AfterStep(view, floor);
        continue;
      }
      nlohmann::ordered_json line = StateLine();
      view = ParseWorld(line);
      ReadStationOffers(view);
      if (view.gameState == "GameWin" && previousState != "GameWin") {
        recorder.EndLevel(view.time, true);
        pass.won.insert(view.levelId);
        pass.lastWon = view.levelId;
        saveToCheck = true;
        if (!soak && !o.level.empty() && view.levelId == o.level) break;
        if (!soak && !o.all && o.level.empty()) break;
      }
      // A pass with a level after it writes both copies before that level is prepared; the
      // copies are read back once it is being played (the last level replays unsaved).
      if (saveToCheck && view.gameState == "GamePlaying" && view.levelId != pass.lastWon) {
        saveToCheck = false;
        if (auto broken = invariants.CheckSave(view.frame)) {
          stop(*broken);
          break;
        }
      }
      // Every level won once: a won level being prepared again means the run has gone round.
      if (!soak && o.all && view.gameState == "GamePrepare" && pass.won.count(view.levelId)) break;
      previousState = view.gameState;
      // The floor changes when a level loads and when an unlock switches a machine on.
      const std::string key = view.levelId + "/" + std::to_string(view.machines.size());
      if (view.hasPlayer && key != layoutKey) {
        const FloorLayout layout = ReadFloorLayout();
        if (layout.valid) {
          planner.SetLayout(layout);
          invariants.SetFloor(layout.floor);
          floor = layout.floor;
          layoutKey = key;
        }
      }
      recorder.Observe(view, Planner::AnythingAffordable(view));
      intent = planner.Decide(view);
      if (state.is_open() && view.frame % kStateEvery == 0) {
        line["bot"] = intent.what;  // what the bot is after, for whoever reads the recording
        line["liveObjects"] = engine::ObjectRegistry::LiveCount();
        state << line.dump() << '\n';
      }
      Act(intent, view.player, view.frame + 1);
      rt.Step();
      planter.AfterStep(view, floor);
    }
    rt.SendApplicationQuit();
  } catch (const std::exception& e) {
    return Fail(1, std::string("autoplay failed: ") + e.what());
  }
  recorder.EndLevel(engine::Time::time(), false);
  const auto& levels = recorder.levels();
  if (!o.report.empty() && !WriteText(o.report, ReportJson(levels, o.seed, minutes).dump(1) + "\n"))
    return Fail(1, o.report + ": writing the report failed");
  if (!o.plot.empty()) {
    const std::string report = o.report.empty() ? o.plot + ".report.json" : o.report;
    if (o.report.empty() && !WriteText(report, ReportJson(levels, o.seed, minutes).dump(1) + "\n"))
      return Fail(1, report + ": writing the report for the plot failed");
    const std::string failure = PlotReports({report}, o.plot);
    if (o.report.empty()) std::filesystem::remove(report);
    if (!failure.empty()) return Fail(1, failure);
  }
  std::fputs(ReportSummary(levels).c_str(), stdout);
  // A level that would not load or a last save that failed fails the bot's run as any run's.
  const int outcome = RunOutcome();
  return exitCode != 0 ? exitCode : outcome;
}

}  // namespace app::autoplay
