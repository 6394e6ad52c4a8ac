// Engine core costs: Update dispatch, routine resumes, Instantiate of a small template.
#include <benchmark/benchmark.h>

#include "engine/assets/fields.h"
#include "engine/core/instantiate.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/routine/routine.h"

namespace {

class Ticker : public engine::Component {
 public:
  int ticks = 0;
  float value = 1.0f;
  engine::Ref<engine::GameObject> link;
  template <class F>
  static void Describe(F& f) {
    f.Field("value", &Ticker::value).Field("link", &Ticker::link);
  }
  void Update() override { ++ticks; }
};

void FreshRuntime() {
  engine::LogStream::SetConsoleEnabled(false);
  engine::ComponentRegistry::Instance().Register<Ticker>("Ticker");
  engine::Runtime::Reset();
  engine::Scenes().CreateScene("Bench");
}

// One frame over 10,000 updating components; the per-call figure is time / 10,000.
void BM_UpdateDispatch10k(benchmark::State& state) {
  FreshRuntime();
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("T")->AddComponent<Ticker>();
  auto& rt = engine::Runtime::Instance();
  rt.Step();
  for (auto _ : state) rt.Step();
  state.counters["ns_per_update"] =
      benchmark::Counter(double(state.iterations()) * 10000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::Runtime::Reset();
}
BENCHMARK(BM_UpdateDispatch10k)->Unit(benchmark::kMicrosecond);

engine::Routine Spin(int* counter) {
  for (;;) {
    ++*counter;
    co_await engine::NextFrame();
  }
}

// One frame with 10,000 routines each resuming once; per resume = time / 10,000.
void BM_RoutineResume10k(benchmark::State& state) {
  FreshRuntime();
  auto* host = engine::GameObject::Create("Host")->AddComponent<Ticker>();
  host->SetEnabled(false);  // only the routines run
  int counter = 0;
  for (int i = 0; i < 10000; ++i) host->StartCoroutine(Spin(&counter));
  auto& rt = engine::Runtime::Instance();
  for (auto _ : state) rt.Step();
  state.counters["ns_per_resume"] =
      benchmark::Counter(double(state.iterations()) * 10000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  engine::Runtime::Reset();
}
BENCHMARK(BM_RoutineResume10k)->Unit(benchmark::kMicrosecond);

// Instantiate (and destroy) a 20-object template with one referencing component on each.
void BM_Instantiate20(benchmark::State& state) {
  FreshRuntime();
  engine::GameObject* root = engine::GameObject::Create("Template");
  root->SetActive(false);
  engine::GameObject* parent = root;
  for (int i = 1; i < 20; ++i) {
    engine::GameObject* child = engine::GameObject::Create("Part");
    child->transform()->SetParent((i % 4 == 0 ? root : parent)->transform());
    child->AddComponent<Ticker>()->link = root;
    parent = child;
  }
  root->AddComponent<Ticker>();
  for (auto _ : state) {
    engine::GameObject* copy = engine::Instantiate(root);
    benchmark::DoNotOptimize(copy);
    engine::DestroyImmediate(copy);
  }
  engine::Runtime::Reset();
}
BENCHMARK(BM_Instantiate20)->Unit(benchmark::kMicrosecond);

// Destroying N roots (or N children of one parent) in one frame, in creation order: the
// removal from the sibling list must not grow with the siblings left.
void MassDestroy(benchmark::State& state, bool asChildren) {
  const int count = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    FreshRuntime();
    engine::GameObject* parent = asChildren ? engine::GameObject::Create("Parent") : nullptr;
    std::vector<engine::GameObject*> made;
    made.reserve(count);
    for (int i = 0; i < count; ++i) {
      made.push_back(engine::GameObject::Create("R"));
      if (parent) made.back()->transform()->SetParent(parent->transform(), false);
    }
    auto& rt = engine::Runtime::Instance();
    rt.Step();
    state.ResumeTiming();
    for (engine::GameObject* go : made) engine::Destroy(go);
    rt.Step();
    state.PauseTiming();
    engine::Runtime::Reset();
    state.ResumeTiming();
  }
}
void BM_DestroyRoots(benchmark::State& state) { MassDestroy(state, false); }
void BM_DestroyChildren(benchmark::State& state) { MassDestroy(state, true); }
BENCHMARK(BM_DestroyRoots)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestroyChildren)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
