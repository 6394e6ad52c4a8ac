// Cost of one physics step on a crowded factory: a floor, static machine boxes in a grid,
// static trigger areas among them, and ~50 moving bodies (kinematic carriers walking in
// circles, and dynamic bundles that are thrown up again whenever they come to rest). The
// colliders are counted in total, so the static share grows with the argument.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

using engine::GameObject;

struct Factory {
  std::vector<engine::Ref<GameObject>> carriers;
  std::vector<engine::Ref<engine::Rigidbody>> bundles;
};

GameObject* MakeBox(const char* name, const glm::vec3& at, const glm::vec3& size, bool trigger) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetPosition(at);
  auto* box = o->AddComponent<engine::BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return o;
}

Factory BuildFactory(int colliders, int movers) {
  engine::Runtime::Reset();
  engine::Scenes().CreateScene("Bench");
  Factory f;
  MakeBox("Floor", {0, -0.5f, 0}, {400, 1, 400}, false);
  const int statics = colliders - 1 - movers;
  const int side = int(std::ceil(std::sqrt(double(statics))));
  for (int i = 0; i < statics; ++i) {
    glm::vec3 at(float(i % side) * 4.0f - 2.0f * float(side), 1.0f,
                 float(i / side) * 4.0f - 2.0f * float(side));
    // One in six is a trigger area lying on the floor next to its machine.
    if (i % 6 == 0)
      MakeBox("Area", at + glm::vec3(0, -0.9f, 0), {2.5f, 0.2f, 2.5f}, true);
    else
      MakeBox("Machine", at, {2, 2, 2}, false);
  }
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> spot(-float(side), float(side));
  for (int i = 0; i < movers; ++i) {
    glm::vec3 at(spot(rng), 0.5f, spot(rng));
    if (i % 2 == 0) {
      GameObject* carrier = MakeBox("Carrier", at, {1, 1, 1}, true);
      carrier->AddComponent<engine::Rigidbody>()->isKinematic = true;
      f.carriers.emplace_back(carrier);
    } else {
      GameObject* bundle = GameObject::Create("Bundle");
      bundle->transform()->SetPosition(at + glm::vec3(0, 3, 0));
      f.bundles.emplace_back(bundle->AddComponent<engine::Rigidbody>());
      bundle->AddComponent<engine::SphereCollider>()->radius = 0.2f;
    }
  }
  return f;
}

void Animate(Factory& f, int frame) {
  const float t = float(frame) / 60.0f;
  for (std::size_t i = 0; i < f.carriers.size(); ++i) {
    GameObject* c = f.carriers[i].Get();
    glm::vec3 p = c->transform()->position();
    float a = t + float(i);
    c->transform()->SetPosition(p + glm::vec3(std::cos(a), 0, std::sin(a)) * 0.05f);
  }
  for (auto& b : f.bundles) {
    engine::Rigidbody* rb = b.Get();
    if (std::abs(rb->velocity.y) < 0.01f) rb->velocity = {1.0f, 6.0f, -1.0f};
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  Factory f = BuildFactory(int(state.range(0)), 50);
  engine::PhysicsWorld& world = engine::Runtime::Instance().GetService<engine::PhysicsWorld>();
  int frame = 0;
  for (int i = 0; i < 120; ++i) Animate(f, frame++), world.Step(1.0f / 60.0f);  // settle the grid
  for (auto _ : state) {
    Animate(f, frame++);
    world.Step(1.0f / 60.0f);
  }
  state.counters["colliders"] = double(world.ColliderCount());
  engine::Runtime::Reset();
}
BENCHMARK(BM_PhysicsStep)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
