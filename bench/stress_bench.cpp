// One frame of game logic (no rendering) on the stress scenes of tools/stress_scene.py: parts
// machines on a grid, 30 goods each, either resting in their stacks or all in flight, and
// one pick by a carrier while every good flies.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/tween/tween_manager.h"
#include "game/flow/game_setup.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/production/producer.h"

namespace {

constexpr int kGoodsPerMachine = 30;

std::string ScenePath(int machines, bool flying) {
  return std::string(IF_STRESS_SCENE_DIR) + "/stress_" + std::to_string(machines) +
         (flying ? "_fly" : "_rest") + ".json";
}

// Loads a stress scene and runs it until every machine has made all its goods (and, for the
// resting scene, until their flights have landed). Returns false with the error in `state`.
bool LoadStress(benchmark::State& state, int machines, bool flying) {
  engine::LogStream::SetConsoleEnabled(false);
  game::RegisterGameComponents();
  engine::Runtime::Reset();
  engine::Runtime& rt = engine::Runtime::Instance();
  engine::SceneLoadResult loaded = rt.scenes().LoadScene(ScenePath(machines, flying));
  if (!loaded) {
    state.SkipWithError(loaded.error.c_str());
    return false;
  }
  rt.RunFrames(kGoodsPerMachine + 45);  // one good a frame, then 0.35 s flights land
  return true;
}

std::vector<game::Producer*> Machines() {
  std::vector<game::Producer*> out;
  for (engine::Scene* scene : engine::Scenes().AllLoadedScenes())
    for (auto& root : scene->roots())
      if (auto* p = root->GetComponent<game::Producer>()) out.push_back(p);
  return out;
}

void Report(benchmark::State& state) {
  std::size_t goods = 0;
  for (game::Producer* p : Machines()) goods += p->OutputAreaItemList().size();
  state.counters["goods"] = double(goods);
  state.counters["tweens"] = double(engine::TweenManager::Get().ActiveCount());
}

void Frames(benchmark::State& state, bool flying) {
  if (!LoadStress(state, int(state.range(0)), flying)) return;
  engine::Runtime& rt = engine::Runtime::Instance();
  for (auto _ : state) rt.Step();
  Report(state);
  engine::Runtime::Reset();
}

// Every good resting in its stack: the frame should cost next to nothing.
void BM_StressResting(benchmark::State& state) {
  Frames(state, false);
}
// Every good in flight (a tween moving it each frame).
void BM_StressMoving(benchmark::State& state) {
  Frames(state, true);
}

// The moving stress scene with a carrier that takes one good from each machine in turn; made
// afresh once every machine has given one, so the flights keep going.
class PickRound {
 public:
  explicit PickRound(int machines) : machines_(machines) {}
  // True when every machine has given a good (or nothing is loaded yet).
  bool NeedsLoad() const { return next_ >= machines_ || !carrier_; }
  // Loads the scene afresh. False with the error in `state`.
  bool Load(benchmark::State& state) {
    if (!LoadStress(state, machines_, true)) return false;
    producers_ = Machines();
    engine::GameObject* c = engine::GameObject::Find("Carrier");
    carrier_ = c ? c->GetComponent<game::Collector>() : nullptr;
    if (!carrier_ || int(producers_.size()) != machines_) {
      state.SkipWithError("the stress scene lacks its carrier or machines");
      return false;
    }
    next_ = 0;
    return true;
  }
  // The carrier takes the top good of the next machine.
  void Pick() {
    auto& list = producers_[std::size_t(next_++)]->OutputAreaItemList();
    carrier_->OnCollect(list.back().Get());
  }

 private:
  int machines_;
  int next_ = 0;
  std::vector<game::Producer*> producers_;
  game::Collector* carrier_ = nullptr;
};

// A frame in which the carrier takes the top good of one machine while every good flies. The
// machine re-stacks the rest (a kill and a new tween for each), the carrier starts two tweens.
// Each run of picks takes one good from each machine in turn, then the scene is made afresh
// so the flights keep going; compare with BM_StressMoving/100.
void BM_StressPick(benchmark::State& state) {
  PickRound round(int(state.range(0)));
  for (auto _ : state) {
    if (round.NeedsLoad()) {
      state.PauseTiming();
      const bool loaded = round.Load(state);
      state.ResumeTiming();
      if (!loaded) return;
    }
    round.Pick();
    engine::Runtime::Instance().Step();
  }
  Report(state);
  engine::Runtime::Reset();
}

// One pick in a frame that carries nothing else of the carrier's: picks are 40 frames
// (0.67 s) apart, longer than the good's flight to the carrier (0.25 s) and the machine's work
// squash that the refill starts (0.36 s), so the frame measured holds the pick, the refill it
// causes and the first step of its flight, and no aftermath of the pick before. The frame just
// before each pick is timed too: `plain_us` and `pick_us` are their means in the same run
// (interleaved, so the machine's drift cancels), `extra_us` the difference. The reported time
// is the pick frame's.
void BM_StressOnePick(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int kSpacing = 40;
  PickRound round(int(state.range(0)));
  double plain = 0.0, pick = 0.0;
  std::vector<double> extras;
  for (auto _ : state) {
    if (round.NeedsLoad() && !round.Load(state)) return;
    engine::Runtime& rt = engine::Runtime::Instance();
    for (int i = 0; i < kSpacing - 2; ++i) rt.Step();
    const auto t0 = Clock::now();
    rt.Step();
    const auto t1 = Clock::now();
    round.Pick();
    rt.Step();
    const auto t2 = Clock::now();
    const double plainFrame = std::chrono::duration<double>(t1 - t0).count();
    const double pickFrame = std::chrono::duration<double>(t2 - t1).count();
    plain += plainFrame;
    pick += pickFrame;
    extras.push_back(pickFrame - plainFrame);
    state.SetIterationTime(pickFrame);
  }
  const double n = double(state.iterations());
  state.counters["plain_us"] = plain / n * 1e6;
  state.counters["pick_us"] = pick / n * 1e6;
  state.counters["extra_us"] = (pick - plain) / n * 1e6;
  // The middle of the per-pick differences: a frame now and then stretched by the machine
  // (an interrupt, another tenant) moves the mean but not this.
  if (!extras.empty()) {
    std::nth_element(extras.begin(), extras.begin() + std::ptrdiff_t(extras.size() / 2), extras.end());
    state.counters["extra_median_us"] = extras[extras.size() / 2] * 1e6;
  }
  Report(state);
  engine::Runtime::Reset();
}

BENCHMARK(BM_StressResting)->Arg(10)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressMoving)->Arg(10)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressPick)->Arg(100)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressOnePick)
    ->Arg(100)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
