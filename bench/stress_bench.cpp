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
#include "game/game_setup.h"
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
  engine::Result<engine::Scene*> loaded = rt.scenes().LoadScene(ScenePath(machines, flying));
  if (!loaded) {
    state.SkipWithError(loaded.error().c_str());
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

// One measured frame, kept out of line so an instruction count can be taken over it alone
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredStep*'), without
// the scene's loading and filling.
[[gnu::noinline]] void MeasuredStep(engine::Runtime& rt) {
  rt.Step();
}

void Frames(benchmark::State& state, bool flying) {
  if (!LoadStress(state, int(state.range(0)), flying)) return;
  engine::Runtime& rt = engine::Runtime::Instance();
  for (auto _ : state) MeasuredStep(rt);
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
  // `refillLater`: once the stacks are full the machines go up a level, where they take
  // tools/stress_scene.py's --refill (0.5 s) to make a good, so a pick's replacement comes
  // 30 frames after the pick instead of in the pick's own frame.
  PickRound(int machines, bool refillLater) : machines_(machines), refillLater_(refillLater) {}
  // True when every machine has given a good (or nothing is loaded yet).
  bool NeedsLoad() const { return next_ >= machines_ || !carrier_; }
  // Loads the scene afresh. False with the error in `state`.
  bool Load(benchmark::State& state) {
    if (!LoadStress(state, machines_, true)) return false;
    producers_ = Machines();
    if (refillLater_)
      for (game::Producer* p : producers_) p->UpgradeProducer();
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
    last_ = producers_[std::size_t(next_++)];
    carrier_->OnCollect(last_->OutputAreaItemList().back().Get());
  }
  // Goods on the stack of the machine picked last (0 before the first pick).
  int LastPickedCount() const { return last_ ? int(last_->NowOutputAreaCount()) : 0; }

 private:
  int machines_;
  bool refillLater_;
  game::Producer* last_ = nullptr;
  int next_ = 0;
  std::vector<game::Producer*> producers_;
  game::Collector* carrier_ = nullptr;
};

// A frame in which the carrier takes the top good of one machine while every good flies. The
// machine re-stacks the rest (a kill and a new tween for each), the carrier starts two tweens.
// Each run of picks takes one good from each machine in turn, then the scene is made afresh
// so the flights keep going; compare with BM_StressMoving/100.
void BM_StressPick(benchmark::State& state) {
  PickRound round(int(state.range(0)), false);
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

// Means and the middle value of per-event differences between two frames.
class FrameDifferences {
 public:
  void Add(double base, double with) {
    base_ += base;
    with_ += with;
    extras_.push_back(with - base);
  }
  // Writes `<prefix>plain_us`, `<prefix>us` (the frame with the event), `<prefix>extra_us` and
  // `<prefix>extra_median_us`: the middle of the per-event differences, which a frame now and
  // then stretched by the machine (an interrupt, another tenant) moves less than the mean.
  void Report(benchmark::State& state, const std::string& plainName, const std::string& name) {
    if (extras_.empty()) return;
    const double n = double(extras_.size());
    state.counters[plainName] = base_ / n * 1e6;
    state.counters[name + "_us"] = with_ / n * 1e6;
    state.counters[name + "_extra_us"] = (with_ - base_) / n * 1e6;
    auto middle = extras_.begin() + std::ptrdiff_t(extras_.size() / 2);
    std::nth_element(extras_.begin(), middle, extras_.end());
    state.counters[name + "_extra_median_us"] = *middle * 1e6;
  }

 private:
  double base_ = 0.0, with_ = 0.0;
  std::vector<double> extras_;
};

// BM_StressOnePick/machines:M/refill_later:R. One pick in a frame that carries nothing else of the
// carrier's: picks are 40 frames (0.67 s) apart, longer than the good's flight to the carrier (0.25
// s) and the machine's work squash (0.36 s), so no aftermath of the pick before is in the frame
// measured. Each frame between picks is timed: the last one before a pick is the base of the pick
// frame. With refill_later:1 the machine makes the pick's replacement 30 frames later (see
// PickRound), and that frame is measured against the frame before it; with refill_later:0 the
// replacement is made in the pick frame itself. Differences are taken within the same run, so the
// machine's drift cancels. The reported time is the pick frame's.
void BM_StressOnePick(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int kSpacing = 40;
  const bool refillLater = state.range(1) != 0;
  PickRound round(int(state.range(0)), refillLater);
  FrameDifferences picks, refills;
  for (auto _ : state) {
    if (round.NeedsLoad() && !round.Load(state)) return;
    engine::Runtime& rt = engine::Runtime::Instance();
    double previous = 0.0;
    for (int i = 0; i < kSpacing - 1; ++i) {
      const int stacked = round.LastPickedCount();
      const auto t0 = Clock::now();
      rt.Step();
      const double frame = std::chrono::duration<double>(Clock::now() - t0).count();
      if (i > 0 && round.LastPickedCount() > stacked) refills.Add(previous, frame);
      previous = frame;
    }
    const auto t1 = Clock::now();
    round.Pick();
    rt.Step();
    const double pickFrame = std::chrono::duration<double>(Clock::now() - t1).count();
    picks.Add(previous, pickFrame);
    state.SetIterationTime(pickFrame);
  }
  picks.Report(state, "plain_us", "pick");
  refills.Report(state, "refill_plain_us", "refill");
  Report(state);
  engine::Runtime::Reset();
}

BENCHMARK(BM_StressResting)->Arg(10)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressMoving)->Arg(10)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StressPick)->Arg(100)->Iterations(2000)->Unit(benchmark::kMicrosecond);
// refill_later:0, the pick and the machine's replacement good in the same frame;
// refill_later:1, the pick alone and the replacement in a later frame, measured on its own.
BENCHMARK(BM_StressOnePick)
    ->ArgNames({"machines", "refill_later"})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
