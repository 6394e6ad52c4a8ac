// Tween costs: one frame's update of 10,000 running tweens of each common kind.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/tween/tween_manager.h"

namespace {

constexpr int kTweens = 10000;
// The length of one frame in seconds at 60 frames a second. A tween of 1 second thus takes about
// 60 updates for one pass.
constexpr double kFrame = 1.0 / 60.0;

// Starts from an empty runtime, so no tweens or objects of an earlier benchmark are counted. The
// returned pointers belong to the scene and must not be used after RunFrames, which resets the
// runtime at its end.
std::vector<engine::Transform*> FreshObjects() {
  engine::LogStream::SetConsoleEnabled(false);
  engine::Runtime::Reset();
  engine::Scenes().CreateScene("Bench");
  std::vector<engine::Transform*> objects;
  objects.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i)
    objects.push_back(engine::GameObject::Create("Good")->transform());
  return objects;
}

// Endless yoyo loops keep every tween running for the whole measurement; the first update
// (start values) happens before timing begins.
void RunFrames(benchmark::State& state) {
  auto& tweens = engine::TweenManager::Get();
  tweens.Update(kFrame, kFrame);
  for (auto _ : state) tweens.Update(kFrame, kFrame);
  // kIsRate divides the number of tween updates by the elapsed time, and kInvert turns that into
  // seconds per update. If a frame of 10,000 tweens takes 1 ms, the result is 1e-3 / 1e4 = 1e-7 s,
  // or 100 ns.
  state.counters["ns_per_tween"] =
      benchmark::Counter(double(state.iterations()) * kTweens,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::Runtime::Reset();
}

void BM_TweenMove10k(benchmark::State& state) {
  auto objects = FreshObjects();
  auto& tweens = engine::TweenManager::Get();
  for (auto* tf : objects)
    tweens.DoMove(tf, {3.0f, 1.0f, 2.0f}, 1.0f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(tf->gameObject());
  RunFrames(state);
}
BENCHMARK(BM_TweenMove10k)->Unit(benchmark::kMicrosecond);

void BM_TweenJump10k(benchmark::State& state) {
  auto objects = FreshObjects();
  auto& tweens = engine::TweenManager::Get();
  for (auto* tf : objects)
    tweens.DoJump(tf, {3.0f, 1.0f, 2.0f}, 1.0f, 1, 0.5f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(tf->gameObject());
  RunFrames(state);
}
BENCHMARK(BM_TweenJump10k)->Unit(benchmark::kMicrosecond);

// Unlike the yoyo cases, each loop here starts over from the first rotation, and linear easing
// keeps the cost of the curve low.
void BM_TweenRotate10k(benchmark::State& state) {
  auto objects = FreshObjects();
  auto& tweens = engine::TweenManager::Get();
  for (auto* tf : objects)
    tweens.DoRotate(tf, {90.0f, 180.0f, 0.0f}, 1.0f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetLink(tf->gameObject());
  RunFrames(state);
}
BENCHMARK(BM_TweenRotate10k)->Unit(benchmark::kMicrosecond);

// Drives the value through a getter and a setter given by the caller, so the cost of those calls
// and of the reference checks is part of the result.
void BM_TweenFloat10k(benchmark::State& state) {
  auto objects = FreshObjects();
  auto& tweens = engine::TweenManager::Get();
  for (auto* tf : objects) {
    // Both lambdas hold their own copy of this reference, not the raw pointer, and test it before
    // use. If the transform is gone, the getter gives 0 and the setter does nothing.
    engine::Ref<engine::Transform> ref(tf);
    tweens
        .DoFloat([ref] { return ref ? ref->localPosition().z : 0.0f; },
                 [ref](float z) {
                   if (!ref) return;
                   // The position is read back whole and only z is replaced, so x and y keep
                   // whatever values they have at that moment.
                   glm::vec3 p = ref->localPosition();
                   p.z = z;
                   ref->SetLocalPosition(p);
                 },
                 0.3f, 0.5f, tf->gameObject())
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  RunFrames(state);
}
BENCHMARK(BM_TweenFloat10k)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
