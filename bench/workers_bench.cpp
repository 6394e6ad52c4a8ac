// Whole frames of a large factory floor worked by hired workers: their decision cycles (claims,
// searches every frame for those without one, fetch and delivery checks), the crowd walking
// them, their collectors and triggers, and the machines they feed. The run is warmed up for
// 20 s of game time so every worker is somewhere in its cycle before frames are timed; the
// argument is the number of workers (0 = the machines alone, for comparison).
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "engine/core/find.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/nav/nav_mesh.h"
#include "game/flow/game_manager.h"
#include "game/game_setup.h"
#include "game/gameplay/production/producer_manager.h"
#include "game/gameplay/production/template_object_manager.h"
#include "tests/game/gameplay/workers/workers_floor.h"

namespace {

constexpr float kFloorX = 60.0f;
constexpr float kFloorZ = 80.0f;

// Five rows of one chain each: two parts machines, a package machine and a truck.
void BuildFloor(int workers) {
  engine::LogStream::SetConsoleEnabled(false);
  engine::Runtime::Reset();
  game::RegisterGameComponents();
  engine::Scenes().CreateScene("Bench");
  engine::GameObject::Create("Goods")->AddComponent<game::TemplateObjectManager>();
  engine::GameObject* managers = engine::GameObject::Create("Managers");
  managers->AddComponent<game::ProducerManager>();
  managers->AddComponent<game::GameManager>();
  engine::NavMesh::SetAvoidancePredictionTime(0.01f);  // the levels' settings
  engine::NavMesh::SetPathfindingIterationsPerFrame(500);

  engine::GameObject* floor = workers_floor::MakeFloor(kFloorX);
  floor->transform()->SetLocalScale({1.0f, 1.0f, kFloorZ / kFloorX});
  for (int row = 0; row < 5; ++row) {
    const float z = -30.0f + 15.0f * static_cast<float>(row);
    const std::string n = std::to_string(row);
    workers_floor::MakePartsMachine("Parts" + n + "a", {-22, 0, z}, 0.5f, 10);
    workers_floor::MakePartsMachine("Parts" + n + "b", {-12, 0, z + 4}, 0.5f, 10);
    workers_floor::MakePackageMachine("Package" + n, {2, 0, z}, 0.5f, 20);
    workers_floor::MakeTruck("Truck" + n, {18, 0, z}, 0.3f, 20);
  }
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(-25.0f, 25.0f);
  std::uniform_real_distribution<float> z(-36.0f, 36.0f);
  workers_floor::WorkerSetup setup;
  setup.capacities = {4};
  setup.speeds = {3.0f};
  for (int i = 0; i < workers; ++i)
    workers_floor::MakeWorker("Worker" + std::to_string(i), {x(rng), 0.0f, z(rng)}, setup);
}

void BM_WorkersFloorFrame(benchmark::State& state) {
  const int workers = static_cast<int>(state.range(0));
  BuildFloor(workers);
  auto& rt = engine::Runtime::Instance();
  for (int frame = 0; frame < 20 * 60; ++frame) rt.Step();
  for (auto _ : state) rt.Step();
  state.counters["workers"] = static_cast<double>(workers);
  // Where the workers stand in their cycle at the end: most should be walking or carrying.
  int busy = 0;
  for (const game::Worker* w : engine::FindObjectsOfType<game::Worker>())
    if (w->State() == game::EWorkerState::Fetching || w->State() == game::EWorkerState::Delivering) ++busy;
  state.counters["busy"] = static_cast<double>(busy);
  engine::Runtime::Reset();
}
BENCHMARK(BM_WorkersFloorFrame)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
