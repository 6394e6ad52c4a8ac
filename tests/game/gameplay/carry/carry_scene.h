/*
 * Each Make function creates its object inactive, adds components, fills their public fields and
 * only then activates it, so set-up code never sees half-filled fields. The results are structs of
 * plain pointers into the current scene; they own nothing. A test calls RegisterTypes first,
 * builds machines and carriers in a scene, and then moves transforms to bring trigger volumes
 * together. Finger collects pointer events for the frames ahead and hands them to the pointer when
 * Play is called.
 */
#pragma once
// Small factory floors built in code for the carrying tests: a carrier (trigger volume on a
// kinematic body, collector, stack, animator) and a machine with an input and an output area.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/engine_components.h"
#include "engine/input/pointer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "game/flow/flow_components.h"
#include "game/flow/game_manager.h"
#include "game/gameplay/carry/collector.h"
#include "game/gameplay/carry/player.h"
#include "game/gameplay/carry/player_move2.h"
#include "game/gameplay/carry/sway_boxes.h"
#include "game/gameplay/carry/universal_animator.h"
#include "game/gameplay/gameplay_components.h"
#include "game/gameplay/production/collectable_item.h"
#include "game/gameplay/production/collecting_area.h"
#include "game/gameplay/production/collector_collider.h"
#include "game/gameplay/production/producer.h"

namespace carry_test {

// Goods are copied from templates, which needs their component types registered; the level
// files also name the level scene's entry (GameManager), which the flow registers.
inline void RegisterTypes() {
  engine::RegisterEngineComponents();
  game::RegisterProductionComponents();
  game::RegisterCarryComponents();
  game::RegisterEconomyComponents();
  game::RegisterFlowComponents();
}

// A machine whose kinds the test chooses; it produces only when the test asks.
class TestProducer : public game::Producer {
 public:
  // InitProperties reads these three, so they are set while the machine is still inactive, as
  // MakeMachine does.
  game::EProducerType kind = game::EProducerType::Package;
  game::ECollectableItemType inKind = game::ECollectableItemType::Parts;
  game::ECollectableItemType outKind = game::ECollectableItemType::Boxes;

  // Returns the good it made, so a test can later compare pointers to see where that very object
  // went.
  engine::GameObject* MakeOne() { return ProduceOntoOutputStack(game::PutTweenData{}); }

 protected:
  void InitProperties() override {
    // The base set-up runs first, then the chosen kinds replace what it left. The areas are wired
    // last and with the same kinds, so each area agrees with its producer about what it accepts or
    // hands out.
    Producer::InitProperties();
    SetKinds(kind, inKind, outKind);
    WireArea(inputArea.Get(), inKind);
    WireArea(outputArea.Get(), outKind);
  }
};

inline engine::Animator* AddAnimator(engine::GameObject* go) {
  auto* animator = go->AddComponent<engine::Animator>();
  animator->AddParameter("Blend", engine::AnimatorParameterType::Float);
  animator->AddParameter("IsWorking", engine::AnimatorParameterType::Bool);
  // The collector tests read the weight of layer 1, which is 1 while goods are in hand and 0 once
  // the hand is empty, so the animator gets this extra layer.
  animator->layers.push_back(engine::AnimatorLayer{});
  return animator;
}

// A good of `kind`, lying loose in the scene.
inline engine::GameObject* MakeGood(game::ECollectableItemType kind,
                                    const std::string& name = "good") {
  // No position is set here: a test that cares where the good lies moves it, and one that hands it
  // straight to a collector need not.
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetTag("CollectableItem");
  go->AddComponent<game::CollectableItem>()->SetCollectableItemType(kind);
  return go;
}

// The defaults describe a player with a single capacity level of 3. At 60 frames a second the pick
// interval of 0.1 s is 6 frames and the put interval of 0.5 s is 30.
struct CarrierSetup {
  std::vector<int> capacities{3};
  bool isPlayer = true;
  int putDownCountPerTime = 3;
  float pickInterval = 0.1f;
  float putInterval = 0.5f;
  bool swayUse = false;
};

struct Carrier {
  engine::GameObject* go = nullptr;
  game::Collector* collector = nullptr;
  game::SwayBoxes* sway = nullptr;
  engine::Animator* animator = nullptr;
};

// Built inactive, configured, then activated so the hooks see the whole set-up.
inline Carrier MakeCarrier(const CarrierSetup& s,
                           const glm::vec3& at = glm::vec3(50.0f, 0.0f, 0.0f)) {
  // The default place, x = 50, is well away from the areas MakeMachine puts at x = -5 and x = 5,
  // so a new carrier touches neither until a test moves it.
  Carrier c;
  c.go = engine::GameObject::Create("Carrier");
  c.go->SetActive(false);
  c.go->transform()->SetPosition(at);
  auto* body = c.go->AddComponent<engine::Rigidbody>();
  // Tests place the carrier by setting its transform, so neither gravity nor forces may move it
  // between frames.
  body->isKinematic = true;
  body->useGravity = false;
  auto* box = c.go->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  auto* own = c.go->AddComponent<game::CollectorCollider>();
  engine::GameObject* base = engine::GameObject::Create("Base");
  // The stack's base hangs under the carrier and travels with it; the local position then puts it
  // one unit up and half a unit forward.
  base->transform()->SetParent(c.go->transform(), false);
  base->transform()->SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.5f));
  c.animator = AddAnimator(c.go);
  c.go->AddComponent<game::UniversalAnimator>()->animator = c.animator;
  c.sway = c.go->AddComponent<game::SwayBoxes>();
  c.sway->isUse = s.swayUse;
  c.collector = c.go->AddComponent<game::Collector>();
  // One row per level: index, capacity, price. Capacities {3, 5, 8} give {0, 3, 100}, {1, 5, 200}
  // and {2, 8, 300}.
  for (std::size_t i = 0; i < s.capacities.size(); ++i)
    c.collector->collectorDataList.push_back(
        {static_cast<int>(i), s.capacities[i], 100 * static_cast<int>(i + 1)});
  c.collector->isPlayer = s.isPlayer;
  c.collector->colliderSelf = own;
  c.collector->collectedItemParent = base->transform();
  c.collector->putDownCountPerTime = s.putDownCountPerTime;
  c.collector->pickTweenData.timeInterval = s.pickInterval;
  c.collector->putTweenData.timeInterval = s.putInterval;
  c.go->SetActive(true);
  return c;
}

struct Machine {
  TestProducer* producer = nullptr;
  game::CollectingArea* input = nullptr;
  game::CollectingArea* output = nullptr;
  engine::GameObject* part = nullptr;  // the template of what it makes
};

// The trigger is a cube with sides of 2, so an area reaches 1 unit to each side of `at`: the input
// area at x = -5 covers x from -6 to -4.
inline game::CollectingArea* MakeArea(const std::string& name, const std::string& tag,
                                      const glm::vec3& at) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetTag(tag);
  go->transform()->SetPosition(at);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->size = glm::vec3(2.0f);
  return go->AddComponent<game::CollectingArea>();
}

// A machine with its input area at x = -5 and its output area at x = +5.
inline Machine MakeMachine(game::EProducerType kind, game::ECollectableItemType in,
                           game::ECollectableItemType out, int maxInput = 10, int maxOutput = 10) {
  Machine m;
  m.part = MakeGood(out, "Template");
  // The template is switched off so that it serves only as a pattern for copies and takes no part
  // in the scene itself.
  m.part->SetActive(false);
  engine::GameObject* go = engine::GameObject::Create("Machine");
  go->SetActive(false);
  m.producer = go->AddComponent<TestProducer>();
  m.producer->kind = kind;
  m.producer->inKind = in;
  m.producer->outKind = out;
  // A single row, so the machine has one level, whose limits are the two arguments.
  game::ProducerData row;
  row.maxInputAreaCount = maxInput;
  row.maxOutputAreaCount = maxOutput;
  m.producer->producerDatasList.push_back(row);
  // The areas are not parented to the machine, so a test can move one of them without the other. A
  // second machine gets its areas at the same two places and has to have them moved.
  m.input = MakeArea("InputArea", "InputArea", glm::vec3(-5.0f, 0.0f, 0.0f));
  m.output = MakeArea("OutputArea", "OutputArea", glm::vec3(5.0f, 0.0f, 0.0f));
  m.producer->inputArea = m.input;
  m.producer->outputArea = m.output;
  m.producer->finalPart = m.part;
  // The kinds, the limits row, both areas and the template must all be set by now, because
  // InitProperties wires the areas through these references.
  go->SetActive(true);
  return m;
}

struct PlayerRig {
  engine::GameObject* go = nullptr;
  game::PlayerMove2* move = nullptr;
  game::Collector* collector = nullptr;
  game::SwayBoxes* sway = nullptr;
  engine::Animator* animator = nullptr;
  engine::CharacterController* mover = nullptr;
};

// A player on a floor with the level's game manager (made after the player, so the registry
// finds it): mover, movement with speeds 4 and 6, carrier with capacity 10 and a stack.
inline PlayerRig MakePlayer(bool swayUse = false, bool followSpeed = false) {
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  // The box is 1 high and centred at y = -0.5, which puts its top at y = 0, the height at which
  // the player starts. It reaches 100 units each way.
  floor->transform()->SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
  floor->AddComponent<engine::BoxCollider>()->size = glm::vec3(200.0f, 1.0f, 200.0f);

  PlayerRig p;
  p.go = engine::GameObject::Create("Player");
  p.go->SetTag("Player");
  p.go->SetActive(false);
  p.go->transform()->SetPosition(glm::vec3(0.0f, 0.0f, 0.0f));
  p.mover = p.go->AddComponent<engine::CharacterController>();
  p.mover->center = glm::vec3(0.0f, 1.0f, 0.0f);
  p.go->AddComponent<game::Player>();
  p.move = p.go->AddComponent<game::PlayerMove2>();
  p.move->moveDataList = {{0, 4.0f, 50}, {1, 6.0f, 80}};
  p.animator = AddAnimator(p.go);
  p.go->AddComponent<game::UniversalAnimator>()->animator = p.animator;
  p.sway = p.go->AddComponent<game::SwayBoxes>();
  p.sway->isUse = swayUse;
  p.sway->isFollowSpeed = followSpeed;
  engine::GameObject* base = engine::GameObject::Create("Base");
  base->transform()->SetParent(p.go->transform(), false);
  p.collector = p.go->AddComponent<game::Collector>();
  p.collector->isPlayer = true;
  // A single level: index 0, capacity 10, price 0.
  p.collector->collectorDataList = {{0, 10, 0}};
  p.collector->collectedItemParent = base->transform();
  p.go->SetActive(true);
  engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
  return p;
}

// A finger: events are placed relative to the next frame (offset 0 = the next Step).
class Finger {
 public:
  // The frame is worked out when the event is added, not when it is played, so add the events and
  // call Play without stepping in between. With the counter at 10, offset 0 means frame 11 and
  // offset 1 means frame 12. Returning the finger allows chaining.
  Finger& At(int offset, engine::PointerAction action, glm::vec2 where) {
    engine::PointerEvent e;
    e.frame = engine::Time::frameCount() + 1 + static_cast<std::uint64_t>(offset);
    e.action = action;
    e.position = where;
    script_.events.push_back(e);
    return *this;
  }
  Finger& Down(int offset, glm::vec2 where) {
    return At(offset, engine::PointerAction::Down, where);
  }
  Finger& Move(int offset, glm::vec2 where) {
    return At(offset, engine::PointerAction::Move, where);
  }
  Finger& Up(int offset, glm::vec2 where) { return At(offset, engine::PointerAction::Up, where); }
  // The collected events stay in script_, so a second Play on the same finger hands over the
  // earlier ones again.
  void Play() { engine::Pointer::Current().PlayScript(script_); }

 private:
  engine::PointerScript script_;
};

}  // namespace carry_test
