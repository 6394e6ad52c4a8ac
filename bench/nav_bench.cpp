// Crowd update cost on a factory-sized floor: 10 to 200 workers walking between machines while
// ~10 machines stand in the way (`per_agent` is the update's time divided by the workers). Agents that arrive get a new destination at once, so the
// path queue is busy all the time, which is the worst case the workers produce.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/nav/nav_crowd.h"
#include "engine/nav/build/nav_mesh_builder.h"

namespace {

using engine::NavBox;

engine::NavMeshBuildInput FactoryFloor() {
  engine::NavMeshBuildInput input;
  input.floors = {{{-20.0f, -0.5f, -30.0f}, {20.0f, 0.0f, 30.0f}}};
  // Two rows of machines with aisles between them, plus a long wall near one end.
  for (int i = 0; i < 5; ++i) {
    const float z = -20.0f + 10.0f * static_cast<float>(i);
    input.obstacles.push_back({{-12.0f, 0.0f, z - 2.0f}, {-6.0f, 2.5f, z + 2.0f}});
    input.obstacles.push_back({{6.0f, 0.0f, z - 1.5f}, {10.0f, 2.0f, z + 1.5f}});
  }
  input.obstacles.push_back({{-15.0f, 0.0f, 24.0f}, {12.0f, 3.0f, 25.0f}});
  return input;
}

glm::vec3 RandomSpot(std::mt19937& rng) {
  std::uniform_real_distribution<float> x(-19.0f, 19.0f);
  std::uniform_real_distribution<float> z(-29.0f, 29.0f);
  return {x(rng), 0.0f, z(rng)};
}

void BM_NavMeshBuildFactory(benchmark::State& state) {
  const engine::NavMeshBuildInput input = FactoryFloor();
  for (auto _ : state) {
    engine::NavMeshBuild result = engine::NavMeshBuilder::Build(input);
    if (!result) state.SkipWithError(result.error().c_str());
    benchmark::DoNotOptimize(*result);
  }
}
BENCHMARK(BM_NavMeshBuildFactory)->Unit(benchmark::kMillisecond);

void BM_NavCrowdUpdate(benchmark::State& state) {
  const int agents = static_cast<int>(state.range(0));
  const engine::NavMeshBuild built = engine::NavMeshBuilder::Build(FactoryFloor());
  if (!built) {
    state.SkipWithError(built.error().c_str());
    return;
  }
  engine::NavCrowdSettings settings;
  // The slots the navigation world gives that many workers: 64, doubled while too few.
  settings.maxAgents = 64;
  while (settings.maxAgents < agents) settings.maxAgents *= 2;
  settings.avoidancePredictionTime = 0.01f;  // the game's settings
  settings.pathfindingIterationsPerFrame = 500;
  auto made = engine::NavCrowd::Create(*built, settings);
  engine::NavCrowd& crowd = **made;
  std::mt19937 rng(7);
  std::vector<engine::NavAgentId> ids;
  while (static_cast<int>(ids.size()) < agents) {
    engine::NavAgentParams params;
    params.stoppingDistance = 0.3f;
    const engine::NavAgentId id = crowd.AddAgent(RandomSpot(rng), params);
    if (id == engine::kInvalidNavAgent) continue;  // landed on a machine: try elsewhere
    crowd.SetDestination(id, RandomSpot(rng));
    ids.push_back(id);
  }
  for (auto _ : state) {
    crowd.Update(1.0f / 60.0f);
    for (engine::NavAgentId id : ids)
      if (crowd.HasArrived(id) || crowd.PathFailed(id)) crowd.SetDestination(id, RandomSpot(rng));
  }
  state.counters["agents"] = static_cast<double>(agents);
  state.counters["per_agent"] = benchmark::Counter(
      static_cast<double>(agents), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NavCrowdUpdate)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
