#pragma once
// Small factory floors built in code, shared by the worker tests and the worker benchmark: a
// walkable floor, machines of the three kinds and workers made like the level's worker
// template (agent, collector with its trigger volume on a kinematic body, animator, carry
// stack anchor, speed levels). Call inside a live scene.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/carry/universal_animator.h"
#include "game/gameplay/production/collectable_item.h"
#include "game/gameplay/production/collecting_area.h"
#include "game/gameplay/production/collector_collider.h"
#include "game/gameplay/production/package_producer.h"
#include "game/gameplay/production/parts_producer.h"
#include "game/gameplay/production/truck_producer.h"
#include "game/gameplay/workers/worker.h"
#include "game/gameplay/workers/worker_move.h"
#include "tests/support/machine_parts.h"

namespace workers_floor {

using testing_support::MakeArea;
using testing_support::MakeTemplate;

struct WorkerSetup {
  std::vector<int> capacities{3};
  std::vector<float> speeds{3.0f, 6.0f};
  float collectErrorTime = 0.0f;
  float pickInterval = 0.1f;
  float putInterval = 0.1f;
};

struct WorkerRig {
  engine::GameObject* go = nullptr;
  game::Worker* worker = nullptr;
  game::Collector* collector = nullptr;
  game::WorkerMove* move = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  engine::Animator* animator = nullptr;
};

// The machine's body: a 2 x 2 x 2 block the navigation mesh is cut around.
inline void MakeBody(engine::GameObject* machine) {
  engine::GameObject* go = engine::GameObject::Create("Body");
  go->transform()->SetParent(machine->transform(), false);
  go->transform()->SetLocalPosition({0, 1, 0});
  go->AddComponent<engine::NavMeshObstacle>()->size = {2, 2, 2};
}

// A walkable floor of `size` x `size` centred on the origin, its top at y = 0.
inline engine::GameObject* MakeFloor(float size = 30.0f) {
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  auto* surface = floor->AddComponent<engine::NavMeshSurface>();
  surface->center = {0.0f, -0.1f, 0.0f};
  surface->size = {size, 0.2f, size};
  surface->agentRadius = 0.3f;
  return floor;
}

// A parts machine at `at` (output area 2 to its east) making one part per interval.
inline game::PartsProducer* MakePartsMachine(const std::string& name, const glm::vec3& at,
                                             float interval, int capacity) {
  engine::GameObject* machine = engine::GameObject::Create(name);
  machine->SetActive(false);
  machine->transform()->SetPosition(at);
  MakeBody(machine);
  auto* p = machine->AddComponent<game::PartsProducer>();
  p->producerDatasList = {game::ProducerData(0, interval, 100, capacity)};
  p->outputArea = MakeArea(machine, "OutputArea", {2, 0, 0}, "OutputArea");
  p->finalPart = MakeTemplate(machine, game::ECollectableItemType::Parts);
  p->stackInterval = 0.2f;
  machine->SetActive(true);
  return p;
}

// A package machine at `at`: input area 2 to its west, output area 2 to its east.
inline game::PackageProducer* MakePackageMachine(const std::string& name, const glm::vec3& at,
                                                 float interval, int capacity) {
  engine::GameObject* machine = engine::GameObject::Create(name);
  machine->SetActive(false);
  machine->transform()->SetPosition(at);
  MakeBody(machine);
  auto* p = machine->AddComponent<game::PackageProducer>();
  p->producerDatasList = {game::ProducerData(0, interval, 100, capacity)};
  p->inputArea = MakeArea(machine, "InputArea", {-2, 0, 0}, "InputArea");
  p->outputArea = MakeArea(machine, "OutputArea", {2, 0, 0}, "OutputArea");
  p->finalPart = MakeTemplate(machine, game::ECollectableItemType::Boxes);
  p->stackInterval = 0.2f;
  p->waitTimeAtInputArea = 0.1f;
  p->inputTweenData.jumpTime = 0.1f;
  machine->SetActive(true);
  return p;
}

// A truck at `at` with its input area 2 to its west; it pulls one box per interval.
inline game::TruckProducer* MakeTruck(const std::string& name, const glm::vec3& at, float interval,
                                      int capacity) {
  engine::GameObject* machine = engine::GameObject::Create(name);
  machine->SetActive(false);
  machine->transform()->SetPosition(at);
  MakeBody(machine);
  auto* t = machine->AddComponent<game::TruckProducer>();
  t->producerDatasList = {game::ProducerData(0, interval, 100, capacity)};
  t->inputArea = MakeArea(machine, "InputArea", {-2, 0, 0}, "InputArea");
  engine::GameObject* money = MakeTemplate(machine, game::ECollectableItemType::Money);
  money->AddComponent<engine::Rigidbody>()->useGravity = false;
  t->finalPart = money;
  t->splashMoneyData.bundleCount = 1;
  t->boxIntoTruckData.intoDuration = 0.1f;
  t->waitTimeAtInputArea = 0.1f;
  machine->SetActive(true);
  return t;
}

// A worker standing at `at`, built inactive and activated so its hooks see the whole set-up.
inline WorkerRig MakeWorker(const std::string& name, const glm::vec3& at,
                            const WorkerSetup& s = {}) {
  WorkerRig w;
  w.go = engine::GameObject::Create(name);
  w.go->SetActive(false);
  w.go->transform()->SetPosition(at);
  w.agent = w.go->AddComponent<engine::NavMeshAgent>();
  w.agent->radius = 0.3f;
  w.agent->acceleration = 40.0f;
  engine::GameObject* trigger = engine::GameObject::Create("Trigger");
  trigger->transform()->SetParent(w.go->transform(), false);
  trigger->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
  auto* box = trigger->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->size = {0.8f, 1.0f, 0.8f};
  auto* body = trigger->AddComponent<engine::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  auto* own = trigger->AddComponent<game::CollectorCollider>();
  engine::GameObject* base = engine::GameObject::Create("StackBase");
  base->transform()->SetParent(w.go->transform(), false);
  base->transform()->SetLocalPosition({0.0f, 1.0f, 0.5f});
  w.animator = w.go->AddComponent<engine::Animator>();
  w.animator->AddParameter("Blend", engine::AnimatorParameterType::Float);
  w.animator->AddParameter("IsWorking", engine::AnimatorParameterType::Bool);
  w.animator->layers.push_back(engine::AnimatorLayer{});
  w.go->AddComponent<game::UniversalAnimator>()->animator = w.animator;
  w.collector = w.go->AddComponent<game::Collector>();
  for (std::size_t i = 0; i < s.capacities.size(); ++i)
    w.collector->collectorDataList.push_back({static_cast<int>(i), s.capacities[i], 50});
  w.collector->isPlayer = false;
  w.collector->colliderSelf = own;
  w.collector->collectedItemParent = base->transform();
  w.collector->pickTweenData.timeInterval = s.pickInterval;
  w.collector->putTweenData.timeInterval = s.putInterval;
  w.collector->putDownCountPerTime = 1;
  w.move = w.go->AddComponent<game::WorkerMove>();
  for (std::size_t i = 0; i < s.speeds.size(); ++i)
    w.move->moveDataList.push_back(
        {static_cast<int>(i), s.speeds[i], 40 * static_cast<int>(i + 1)});
  w.worker = w.go->AddComponent<game::Worker>();
  w.worker->collectErrorTime = s.collectErrorTime;
  w.go->SetActive(true);
  return w;
}

}  // namespace workers_floor
