// Money left lying on the floor: one whole frame (no rendering) of the first level opened on its
// own, with a pile of bundles at rest beside the machines and nobody picking them up, against
// the same level with none; and the pick-up of one lone bundle by the player with and without
// the pile. Bundles land the way the game lays them down (MoneyRotate: a static trigger with a
// drawn spin); the "tweened" variant lays them the earlier way (a kinematic body spinning by an
// endless rotation tween), for comparison in the same run.
//
// Arguments: the number of bundles in the pile, and where it lies: 0 south of the truck where
// unpicked money piles up, 1 just east of the player (out of reach of its money pick-up, but
// in the broadphase cells its colliders look at every frame). The pile fills a 5 x 5 patch, so
// the bundles overlap one another.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/destroy.h"
#include "engine/core/find.h"
#include "engine/core/instantiate.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_manager.h"
#include "game/flow/game_manager.h"
#include "game/game_setup.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/production/collectable_item.h"
#include "game/gameplay/production/money_rotate.h"
#include "game/gameplay/production/truck_producer.h"

namespace {

enum class Landing { Drawn, Tweened };

constexpr glm::vec3 kPileByTheTruck{3.0f, 0.0f, -5.0f};
constexpr glm::vec3 kPileBesideThePlayer{3.0f, 0.0f, 2.0f};
constexpr float kPileSide = 5.0f;
constexpr glm::vec3 kLoneBundleAt{-3.0f, 0.0f, -2.0f};
constexpr glm::vec3 kPlayerHome{-3.0f, 0.0f, 3.0f};

bool LoadLevel(benchmark::State& state) {
  engine::LogStream::SetConsoleEnabled(false);
  game::RegisterGameComponents();
  engine::Runtime::Reset();
  engine::Result<engine::Scene*> loaded = engine::Runtime::Instance().scenes().LoadScene(
      std::string(IF_SOURCE_DIR) + "/assets/scenes/Level1.json");
  if (!loaded) {
    state.SkipWithError(loaded.error().c_str());
    return false;
  }
  engine::Runtime::Instance().RunFrames(3);
  return true;
}

// A copy of the truck's bundle template at `at`, falling onto the floor (the drawn landing)
// or laid down at rest as the tweened landing did it.
engine::GameObject* MakeBundle(const glm::vec3& at, Landing landing) {
  const auto trucks = engine::FindObjectsOfType<game::TruckProducer>();
  engine::GameObject* bundle = engine::Instantiate(trucks.front()->finalPart.Get());
  bundle->transform()->SetPosition(at + glm::vec3(0.0f, 0.3f, 0.0f));
  auto* landed = bundle->AddComponent<game::MoneyRotate>();
  if (landing == Landing::Tweened) {
    landed->hasCollidedWithGround = true;
    for (engine::Collider* c : bundle->GetComponents<engine::Collider>())
      if (!c->isTrigger) c->SetEnabled(false);
    if (auto* body = bundle->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    bundle->transform()->SetPosition({at.x, 0.2f, at.z});
    bundle->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    engine::TweenManager::Get()
        .DoRotate(bundle->transform(), glm::vec3(90.0f, 180.0f, 0.0f), 1.0f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetLink(bundle);
  }
  bundle->SetActive(true);
  return bundle;
}

void MakePile(int bundles, bool besideThePlayer, Landing landing) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> side(-kPileSide / 2.0f, kPileSide / 2.0f);
  const glm::vec3 centre = besideThePlayer ? kPileBesideThePlayer : kPileByTheTruck;
  for (int i = 0; i < bundles; ++i)
    MakeBundle(centre + glm::vec3(side(rng), 0.0f, side(rng)), landing);
  engine::Runtime::Instance().RunFrames(120);  // every bundle has landed
}

void BM_LevelFrameWithMoneyAtRest(benchmark::State& state, Landing landing) {
  if (!LoadLevel(state)) return;
  MakePile(static_cast<int>(state.range(0)), state.range(1) != 0, landing);
  auto& rt = engine::Runtime::Instance();
  for (auto _ : state) rt.Step();
  int lying = 0, falling = 0;
  for (const game::MoneyRotate* m : engine::FindObjectsOfType<game::MoneyRotate>())
    ++(m->hasCollidedWithGround ? lying : falling);
  state.counters["lying"] = lying;
  state.counters["falling"] = falling;
  engine::Runtime::Reset();
}

// One iteration: a lone bundle at rest beside the player, the player stepping up to it, and the
// frames until it is cashed; then the player steps back.
void BM_PickUpOneBundle(benchmark::State& state, Landing landing) {
  if (!LoadLevel(state)) return;
  MakePile(static_cast<int>(state.range(0)), false, landing);
  auto& rt = engine::Runtime::Instance();
  engine::Transform* player = game::GameManager::Instance()->GetPlayer()->transform();
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Ref<engine::GameObject> lone = MakeBundle(kLoneBundleAt, landing);
    rt.RunFrames(30);
    state.ResumeTiming();
    player->SetPosition(kLoneBundleAt + glm::vec3(0.0f, 0.0f, 1.5f));
    while (lone && frames < 1000000) {
      rt.Step();
      ++frames;
    }
    state.PauseTiming();
    player->SetPosition(kPlayerHome);
    rt.RunFrames(2);
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
  engine::Runtime::Reset();
}

BENCHMARK_CAPTURE(BM_LevelFrameWithMoneyAtRest, drawn, Landing::Drawn)
    ->Args({0, 0})
    ->Args({320, 0})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrameWithMoneyAtRest, tweened, Landing::Tweened)
    ->Args({0, 0})
    ->Args({320, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PickUpOneBundle, drawn, Landing::Drawn)
    ->Arg(0)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PickUpOneBundle, tweened, Landing::Tweened)
    ->Arg(0)
    ->Arg(320)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
